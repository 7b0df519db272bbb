#pragma once

namespace engine {
class Random;
}

namespace Library::Extensions {

// The engine's one uniform random source, reached from static helpers through the current world.
engine::Random& GameRandom();

}  // namespace Library::Extensions
