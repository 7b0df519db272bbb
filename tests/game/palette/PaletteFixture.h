/*
 * Gives the palette tests a world, text access to the files of the store and a way to run a
 * routine to its end in simulated frames. RunToEnd wraps the routine so that a flag is set when it
 * finishes, starts it on a shared host component and steps the world until the flag shows.
 * Characters made here carry a collider and a GUID but belong to no hub or palette until a test
 * puts them there.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/storage/StorageManager.h"
#include "game/palette/PaletteObject.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace palette_test {

// A world with a host for routines and helpers to read and write files of the store.
class PaletteTest : public testing_support::WorldTest {
 protected:
  std::filesystem::path Root() { return std::filesystem::path(StorageManager::ExternalLocation()); }
  void Put(const std::string& file, const std::string& text) { StorageManager::Write(file, text); }
  std::string Get(const std::string& file) {
    // Read as binary, so the text comes back byte for byte. A file that does not exist gives an
    // empty string.
    std::ifstream in(Root() / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Exists(const std::string& file) { return std::filesystem::exists(Root() / file); }

  // Runs the routine on a host component until it ends.
  void RunToEnd(engine::Routine routine, int maxFrames = 120) {
    // The host is made on first use and serves later runs in the same test.
    if (!host) host = world().CreateObject("Host")->AddComponent<testing_support::Recorder>();
    bool done = false;
    host->StartRoutine(Wrap(std::move(routine), &done));
    for (int i = 0; i < maxFrames && !done; ++i) Step();
    // A fatal assertion leaves only this function; the calling test goes on after it.
    ASSERT_TRUE(done) << "the routine did not end";
  }

  Core::Systems::Palette::PaletteObject* MakeCharacter(const std::string& name, const std::string& guid,
                                                       engine::SceneObject* parent = nullptr) {
    engine::SceneObject* object = world().CreateObject(name, parent);
    object->AddComponent<engine::BoxCollider2D>();
    auto* character = object->AddComponent<Core::Systems::Palette::PaletteObject>();
    character->SetGUID(guid);
    return character;
  }

  testing_support::Recorder* host = nullptr;

 private:
  // The routine is taken by value, so the wrapper's own frame keeps it alive while waiting. The
  // flag is set only after it has ended.
  static engine::Routine Wrap(engine::Routine inner, bool* done) {
    co_await std::move(inner);
    *done = true;
  }
};

}  // namespace palette_test
