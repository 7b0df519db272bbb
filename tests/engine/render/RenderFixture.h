#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace render_test {

// A tiny screen (8 x 8 by default) seen by an orthographic camera of size h/2, so one world unit is
// one pixel and world (0, 0) is the centre of the screen.
class RenderTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    SetScreen(8, 8);
  }

  void SetScreen(int w, int h) {
    world().Device().screenWidth = w;
    world().Device().screenHeight = h;
  }

  engine::Camera* AddCamera(float size = 4, engine::Color background = engine::Color::Black()) {
    engine::SceneObject* o = world().CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition({0, 0, -10});
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographicSize = size;
    camera->backgroundColor = background;
    return camera;
  }

  // A solid sprite of w x h world units (one pixel per unit) with its centre at position.
  engine::SpriteRenderer* AddSprite(const std::string& name, engine::Color color, engine::Vec3 position, int w = 4,
                                    int h = 4, int order = 0) {
    engine::SceneObject* o = world().CreateObject(name);
    o->transform().SetPosition(position);
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite::CreateSolid(world(), color, w, h, 1));
    renderer->sortingOrder = order;
    return renderer;
  }

  // The screen as rows of letters, top row first: '.' black, 'R' red, 'G' green, 'B' blue, 'W' white,
  // 'Y' yellow, '?' anything else.
  std::vector<std::string> Picture() {
    const engine::Texture& screen = world().System<engine::RenderSystem>().Screen();
    return Letters(screen);
  }

  static std::vector<std::string> Letters(const engine::Texture& t) {
    std::vector<std::string> rows;
    for (int y = t.Height() - 1; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < t.Width(); ++x) row += Letter(t.GetPixel32(x, y));
      rows.push_back(row);
    }
    return rows;
  }

  static char Letter(engine::Color32 p) {
    struct Named {
      engine::Color32 c;
      char letter;
    };
    static const Named names[] = {{{0, 0, 0, 255}, '.'},     {{255, 0, 0, 255}, 'R'},   {{0, 255, 0, 255}, 'G'},
                                  {{0, 0, 255, 255}, 'B'},   {{255, 255, 255, 255}, 'W'}, {{255, 255, 0, 255}, 'Y'}};
    for (const Named& n : names)
      if (n.c == p) return n.letter;
    return '?';
  }
};

}  // namespace render_test
