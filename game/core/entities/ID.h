/*
 * Supplies the integer ids that entities carry in their id field, and the merge numbers. An entity
 * takes its id in Init, as IEBed::Init does with BED, and other code then compares that integer,
 * as IETableTop does when it refuses chairs. A test matches one exact number and knows nothing of
 * related kinds, so a new kind stays outside existing tests until it is added to them. Entity ids
 * and merge numbers are separate ranges that overlap and must not be compared with each other. The
 * values are written by hand and not in strict order, so search for a number before giving it to a
 * new kind.
 */
#pragma once

namespace Core {

// The entity type ids. Routing compares these integers, never classes; a few values are shared by
// two names (25, 47, 4133, 5034), which are then one id for every test.
struct ID {
  // Character kinds.
  static constexpr int CHARACTER = 100;
  // Hands and mouths have numbers of their own, so an object with id 101 or 104 fails a test for
  // CHARACTER, which is 100.
  static constexpr int CHARACTER_HAND = 101;
  static constexpr int CHARACTER_MOUTH = 104;
  // 105 is not 100: IEGroundSurface::ToJSON leaves out CHARACTER but asks an object with this id
  // for its record like other children.
  static constexpr int BABY_CHARACTER = 105;
  static constexpr int PET = 106;
  // IETableTop refuses this id and IEGroundSurface::ToJSON leaves it out. Both test for 107 alone,
  // so 108 to 111 get past those tests.
  static constexpr int FOUR_LEGGED = 107;
  static constexpr int FOUR_LEGGED_BACKSEAT = 108;
  static constexpr int FOUR_LEGGED_MOUTH = 109;
  static constexpr int CAT = 110;
  static constexpr int CAT_MOUTH = 111;

  // Core kinds.
  static constexpr int CHARACTER_PALETTE = 3;
  // Set by IEGround::Init, which IEMainGround::Init calls first, so the main ground carries 4 as
  // well and the id cannot tell the two apart.
  static constexpr int GROUND = 4;
  static constexpr int WALL = 5;
  static constexpr int PALETTE = 6;
  // IEGround and IECounterStandingSurface derive from IEGroundSurface but set 4 and 25 in their
  // own Init without calling its Init, so a test for 7 does not find them.
  static constexpr int GROUNDSURFACE = 7;
  static constexpr int SIMPLE = 8;
  // A table top turns this id away before it touches the object's depth or parent.
  static constexpr int CHAIR = 9;
  // IsCharacterAsset accepts 10, 11 and 13. BED is 12, so a range test from 10 to 13 would take a
  // bed as well.
  static constexpr int HEAD_WEAR = 10;
  static constexpr int EYE_WEAR = 11;
  static constexpr int BED = 12;
  static constexpr int BODY_WEAR = 13;
  static constexpr int BABY_BODY_WEAR = 14;
  // IECounterStandingSurface::Init sets this same number under the name COUNTER_SURFACE, so id ==
  // BABY_WEAR is true for a counter too. The two names cannot both be case labels of one switch,
  // because duplicate values do not compile.
  static constexpr int BABY_WEAR = 25;
  // A branch on SCARF also runs for BALCONY, so a change to such a branch has to suit both kinds.
  static constexpr int SCARF = 47;
  static constexpr int TAILRIBBON = 16;
  static constexpr int DUSTBIN = 22;
  static constexpr int DUSTBIN_TOP = 23;
  static constexpr int GLASS = 24;
  static constexpr int COUNTER_SURFACE = 25;
  static constexpr int BOUNDARIES = 26;
  static constexpr int BATHTUB = 27;
  static constexpr int BASKET = 28;
  static constexpr int EATABLE = 29;
  static constexpr int CHOPPING_PAD = 30;
  static constexpr int KNIFE = 31;
  static constexpr int JUICER = 32;
  static constexpr int MUG_HOLDER = 33;
  static constexpr int WATER_TAP = 34;
  static constexpr int OVEN = 35;
  static constexpr int SIMPLE_PLATE = 36;
  static constexpr int SLIDE = 37;
  static constexpr int TRAMPOLINE = 38;
  static constexpr int TV = 39;
  static constexpr int TV_REMOTE = 40;
  static constexpr int DELETE = 41;
  static constexpr int EMPTY = 42;
  static constexpr int TOILET = 43;
  static constexpr int HAIR_WEAR = 44;
  static constexpr int BUTTERFLY = 45;
  static constexpr int FAN = 46;
  static constexpr int BALCONY = 47;
  static constexpr int GAP = 48;
  static constexpr int CONE = 49;
  static constexpr int RING = 50;
  static constexpr int TREE = 51;

  // Holders and markers.
  static constexpr int IECLOTHS_HOLDER = 3019;
  static constexpr int CHARACTER_SCAN_MACHINE = 3014;
  static constexpr int CHILDREN_SERIALIZER = 3015;
  static constexpr int DRAW_COLOR = 4004;

  // Room and kitchen kinds.
  static constexpr int TABLE_SHELF = 1001;
  static constexpr int TISSUE = 1002;
  static constexpr int PICTURE_FRAME = 1003;
  static constexpr int BASKET_CONTAINER = 1004;
  static constexpr int WALLPAPER = 1005;
  static constexpr int FLOORPAPER = 1006;
  static constexpr int CUTLERY = 1007;
  static constexpr int DOUGH = 1008;
  static constexpr int FRUIT = 1009;
  static constexpr int TRASH = 1010;
  static constexpr int COOKING_POT = 2052;
  static constexpr int BIG_JAR = 2053;
  static constexpr int LADLE_STAND = 2054;
  static constexpr int SPATULA = 2055;
  static constexpr int ICECREAM = 2056;
  static constexpr int SEESAW = 2057;

  // Location props.
  static constexpr int SHOVEL = 4065;
  static constexpr int SANDCASTLE = 4106;
  static constexpr int SANDSHOVEL = 4107;
  static constexpr int SLIDEONTRACK = 4108;
  static constexpr int GROWABLEFIELD = 4109;
  static constexpr int GROWABLE = 4110;
  static constexpr int SEEDPACKET = 4111;
  static constexpr int FOOD_BOWL = 4112;
  static constexpr int CROSS = 4113;
  static constexpr int BRICK_OVEN = 4114;
  static constexpr int PATH_FOLLOWER = 4115;
  static constexpr int ANIMAL_BodyPart = 4116;
  static constexpr int TREE_TOP = 4117;
  static constexpr int TENNIS_COURT = 4118;
  static constexpr int PIZZA = 4119;
  static constexpr int PIZZATOPPINGS = 4120;
  static constexpr int CAMERA = 4121;
  static constexpr int PUZZLE = 4122;
  static constexpr int PUZZLEPIECE = 4123;
  static constexpr int CAKE = 4124;
  static constexpr int CAKETOPPING = 4125;
  static constexpr int BOTTLEHOVER = 4126;
  static constexpr int STICKYSURFACE = 4127;
  static constexpr int ORNAMENTS = 4128;
  static constexpr int BOTTLE = 4129;
  static constexpr int SHOWERSTAND = 4130;
  static constexpr int SURFBOARD = 4131;
  static constexpr int SWIMMINGPOOL = 4132;
  // The id alone cannot say whether an entity is this or a CASTLEPIECE; code that must tell them
  // apart needs something besides the number.
  static constexpr int SANDCASTLEBOARD = 4133;
  static constexpr int CASTLEPIECE = 4133;
  static constexpr int CASTLESLOT = 4134;
  static constexpr int WATERSPRAY = 4135;
  static constexpr int HEADWEARHANGER = 4136;
  static constexpr int KOALA_BEAR = 4137;
  static constexpr int MOUSE = 4138;
  static constexpr int COUCH = 4139;
  static constexpr int FISHTANK = 4140;
  static constexpr int FISHES = 4141;
  static constexpr int ORAGAMI = 4142;
  static constexpr int POSTERBOARD = 4143;
  static constexpr int PLAYANIMATION = 4144;
  static constexpr int DVDPLAYER = 4145;
  static constexpr int DVD = 4146;
  static constexpr int BALL_STAND = 4147;
  static constexpr int TABLET = 4148;
  static constexpr int PLASTER = 4149;
  static constexpr int COLDRON = 4150;
  static constexpr int TESTTUBE = 4151;
  static constexpr int SWING_CHAIR = 4152;
  static constexpr int BALLONPUMPER = 4153;
  static constexpr int APPARATUS = 4154;
  static constexpr int FUNNEL = 4155;
  static constexpr int BEAKER = 4156;
  static constexpr int FLASKSTAND = 4157;
  static constexpr int FLASK = 4158;
  static constexpr int TESTTUBEHOLDER = 4159;
  static constexpr int SLEEPING_XRAY = 4160;
  static constexpr int CLOCK = 4161;
  static constexpr int PETCHAIR = 4162;
  static constexpr int MASKWEAR = 4163;
  static constexpr int CHECKUPLIGHT = 4164;
  static constexpr int DENTALTOOL = 4165;
  static constexpr int CONVEYOR_BELT = 4166;
  static constexpr int LUGGAGECARRIER = 4167;
  static constexpr int GIFTPAPER = 4168;
  static constexpr int HANGER = 4169;
  static constexpr int INJECTION = 4170;
  static constexpr int IVDrip = 4171;

  // Care, clinic, ride and play kinds.
  static constexpr int CHARACTER_SPAWNER = 5001;
  static constexpr int FLOOR = 5002;
  static constexpr int NEW_BORN_BABY_CHARACTER = 5003;
  static constexpr int ANIMATED_EYEWEAR = 5004;
  // IsCharacterAsset gives false for this kind and for the other wear in this group, such as
  // HELMET and NECKWEAR, because it knows only the three core wear ids.
  static constexpr int HEAD_WEAR_SPECIAL = 5005;
  static constexpr int HELMET = 5006;
  static constexpr int NECKWEAR = 5007;
  static constexpr int LENS_EYEWEAR = 5008;
  static constexpr int SALINEBAND = 5009;
  static constexpr int BULB = 5010;
  static constexpr int OXYGENMASK = 5011;
  static constexpr int BANDAID = 5012;
  static constexpr int FLOATINGTUBE = 5013;
  static constexpr int CHARACTER_HAIR = 5014;
  static constexpr int BOOK = 5015;
  // The list goes from 5015 to 5017, so a number here cannot be worked out by counting lines from
  // the start of the group.
  static constexpr int WATERGUN = 5017;
  static constexpr int PIPE = 5018;
  static constexpr int FOOT_WEAR = 5019;
  static constexpr int SALINEPACK = 5020;
  static constexpr int SALINESTAND = 5021;
  static constexpr int XRAYBOARD = 5022;
  static constexpr int MINI_GATE = 5023;
  static constexpr int STAIN = 5024;
  static constexpr int WIPE = 5025;
  static constexpr int BABY_PACIFIER = 5026;
  static constexpr int LUGGAGETROLLEY = 5027;
  static constexpr int SPRITE = 5028;
  static constexpr int STACKOBJECT = 5029;
  static constexpr int CAR = 5030;
  static constexpr int AMBULANCE = 5031;
  static constexpr int HOSPITALBED = 5032;
  static constexpr int PORTAL = 5033;
  // A test for this id also accepts LIFTBUTTON. Giving either name a new number would split the
  // tests that now accept both.
  static constexpr int WHEELCHAIR = 5034;
  static constexpr int LIFTBUTTON = 5034;
  static constexpr int SALON_OBJECTS_HOVER = 5035;
  static constexpr int STOVE = 5036;
  static constexpr int UTENSILS = 5037;
  static constexpr int WOOL = 5038;
  static constexpr int CLOTHING_MACHINE = 5039;
  static constexpr int FUR = 5040;
  static constexpr int CHANGING_ROOM = 5041;
  static constexpr int VERTICAL_BED = 5042;
  static constexpr int STAND = 5043;
  static constexpr int BALLPIT = 5044;
  static constexpr int BASKETBALLHOOP = 5045;
  static constexpr int DRAWINGBOARD = 5046;
  static constexpr int SPRAYPAINTCAN = 5047;

  // The worn items that belong on a character: head wear, eye wear and body wear.
  static constexpr bool IsCharacterAsset(int id) { return id == HEAD_WEAR || id == EYE_WEAR || id == BODY_WEAR; }

  // Merge kinds, stored as an entity's integer MergeId and compared by the scene's merge rules.
  enum class MergeID : int {
    // This is a scoped enum, so a value needs an explicit cast to be stored in or compared with
    // the integer MergeId. Zero is also what a value-initialised MergeID holds.
    DEFAULT = 0,
    BANANA = 1,
    BREAD = 2,
    BURGER = 3,
    CAPSICUM = 4,
    CHEESE = 5,
    CORN = 6,
    CHOCOCHIPS = 7,
    EGG = 8,
    FISH = 9,
    MEAT = 10,
    MILK = 11,
    ICE = 12,
    POTATO = 13,
    RICE_GRAIN = 14,
    STRAWBERRY = 15,
    TOMATO = 16,
    GRAPES = 17,
    ORANGE = 18,
    APPLE = 19,
    ONION = 20,
    BUN = 21,
    PATTY = 22,
    PUMPKIN = 23,
    CARROT = 24,
    // As a plain integer this equals BABY_WEAR and COUNTER_SURFACE, which is why a merge number
    // must never be passed where an entity id is expected.
    RADISH = 25,
    CHICKEN = 26,
    STEAK = 27,
    CHICKEN_STRIP = 28,
    LEAK = 29,
    CABBAGE = 30,
    PIE = 31,
    WATERMELON = 32,
    // The bath bombs run from 33 to 39 without a gap; a colour added after them would start at 40.
    BATHBOMB_RED = 33,
    BATHBOMB_GREEN = 34,
    BATHBOMB_PINK = 35,
    BATHBOMB_BLUE = 36,
    BATHBOMB_ORANGE = 37,
    BATHBOMB_PURPLE = 38,
    BATHBOMB_YELLOW = 39,
  };
};

}  // namespace Core
