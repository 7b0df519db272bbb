#pragma once

#include "game/core/entities/ID.h"

namespace Fablewick::DidivurAvuvo {

// The monster house's entity type ids, beside Core::ID. Routing compares numbers only, and three
// of these sit one step from Core::ID's names for the same numbers: here 2054 is the ladle, 2055
// the ladle stand and 2056 the spatula, while the ice cream is 2101; the monster-house objects
// carry these numbers. There is no 2013 or 2017.
struct DidivurAvuvo_ID : ::Core::ID {
  static constexpr int EMPTY = 2001;
  static constexpr int FOOD = 2002;
  static constexpr int PLATE = 2003;
  static constexpr int HOLDING_ROD = 2004;
  static constexpr int TOWEL = 2005;
  static constexpr int WASHING_MACHINE = 2006;
  static constexpr int SIMPLE_CHAIR = 2007;
  static constexpr int GRAMOPHONE = 2008;
  static constexpr int CLOTHS_HOLDER = 2009;
  static constexpr int TISSUE_PAPER = 2010;
  static constexpr int MYSTERY_BOX = 2011;
  static constexpr int MYSTERY_KEY = 2012;
  static constexpr int SOAP = 2014;
  static constexpr int GIFT = 2015;
  static constexpr int MUSIC_INSTRUMENT = 2016;
  static constexpr int GRAMOPHONE_CD = 2018;
  static constexpr int CD_HOLDER = 2019;
  static constexpr int GIFT_BOX = 2020;
  static constexpr int OBJECT_SPAWNER = 2051;
  static constexpr int COOKING_POT = 2052;
  static constexpr int BIG_JAR = 2053;
  static constexpr int LADLE = 2054;
  static constexpr int LADLE_STAND = 2055;
  static constexpr int SPATULA = 2056;
  static constexpr int ICECREAM = 2101;
};

}  // namespace Fablewick::DidivurAvuvo
