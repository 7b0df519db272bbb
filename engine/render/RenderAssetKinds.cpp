/*
 * Turns JSON asset records into rendering objects. The loaders read their fields from the load
 * context, log problems under the record's label, and then either fall back to a default or return
 * null when nothing usable is left. Textures and sprites share one path for decoding picture
 * files. A sprite can also borrow its pixels from another texture asset or from the drawing cache,
 * so its loader tracks whether it owns them.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/AssetBundle.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/Content.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/JsonFields.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"

// Asset kinds of rendering: "texture", "sprite", "material", "spriteMesh" and "renderTexture".

namespace engine {

namespace {

// The fallback name is the file name without folders or its last extension: "ui/icons/star.png"
// gives "star.png", then "star". Without a slash, npos + 1 wraps to 0 and the whole path is kept;
// without a dot, substr keeps everything.
void Name(const AssetLoadContext& ctx, Asset& asset) {
  const std::string path = GetString(ctx.record, "path", "");
  std::string fallback = path.substr(path.find_last_of('/') + 1);
  fallback = fallback.substr(0, fallback.find_last_of('.'));
  asset.SetIdentity(GetString(ctx.record, "name", fallback), path);
}

// A picture file of the content ("file", relative to the content root), decoded.
std::unique_ptr<Texture2D> ReadPicture(AssetLoadContext& ctx) {
  const std::string file = GetString(ctx.record, "file", "");
  auto resolved = ctx.world.Files().ResolveInside(ctx.contentRoot, file);
  if (!resolved) {
    ctx.log.Warningf("{}: picture file '{}' is not a content path", ctx.label, file);
    return nullptr;
  }
  auto bytes = ctx.world.Files().ReadAllBytes(*resolved);
  if (!bytes) {
    ctx.log.Warningf("{}: picture file '{}' cannot be read", ctx.label, file);
    return nullptr;
  }
  DecodedImage image;
  std::string error;
  if (!DecodeImage(*bytes, image, error)) {
    ctx.log.Warningf("{}: picture file '{}' cannot be decoded: {}", ctx.label, file, error);
    return nullptr;
  }
  auto texture = std::make_unique<Texture2D>(image.width, image.height);
  // Moves the decoded pixels in rather than copying them; only width and height of image are
  // meaningful before this, nothing after.
  texture->MutableData() = std::move(image.pixels);
  if (GetString(ctx.record, "filter", "bilinear") == "point") texture->filterMode = FilterMode::Point;
  if (GetString(ctx.record, "wrap", "clamp") == "repeat") texture->wrapMode = WrapMode::Repeat;
  return texture;
}

// The SVG file a sprite record names as its "drawing" (relative to the content root), drawn at
// width x height through the world's cache; nullptr (logged) when it cannot be, so that the sprite
// shows its colour box instead.
Texture2D* ReadDrawing(AssetLoadContext& ctx, int width, int height) {
  const std::string file = GetString(ctx.record, "drawing", "");
  auto resolved = ctx.world.Files().ResolveInside(ctx.contentRoot, file);
  // Stands as the log text when the path does not resolve, since the cache is then not asked and
  // cannot report an error of its own.
  std::string error = "is not a content path";
  Texture2D* texture =
      resolved ? ctx.world.System<RenderSystem>().Drawings().Get(ctx.world.Files(), *resolved, width, height, error)
               : nullptr;
  if (!texture) ctx.log.Warningf("{}: drawing '{}' {}; showing its colour box", ctx.label, file, error);
  return texture;
}

// The bundle being loaded wins over other content with the same path. Once the bundle contains the
// path, a failed load there is not retried in the content.
Object* FindInBundleOrContent(AssetLoadContext& ctx, const std::string& path) {
  return ctx.bundle.Contains(path) ? ctx.bundle.Load(path) : ctx.world.GetContent().FindAsset(path);
}

// Null when the picture could not be read; ReadPicture has already logged why.
std::unique_ptr<Object> LoadTexture(AssetLoadContext& ctx) {
  auto texture = ReadPicture(ctx);
  if (texture) Name(ctx, *texture);
  return texture;
}

// A sprite over a picture file, over another texture asset, or of one colour ("color", "size"), which
// an SVG "drawing" replaces when it can be drawn; "plain" marks a colour box kept on purpose.
std::unique_ptr<Object> LoadSprite(AssetLoadContext& ctx) {
  // Set only when the pixels are made here. A texture asset or a cached drawing stays with its
  // owner, and only the raw pointer below refers to it.
  std::unique_ptr<Texture2D> own;
  Texture2D* texture = nullptr;
  // "file" wins over "texture", and "texture" over "color". A colour that FromJson rejects counts
  // as missing and ends in the last branch.
  if (ctx.record.contains("file")) {
    own = ReadPicture(ctx);
    texture = own.get();
  } else if (ctx.record.contains("texture")) {
    const std::string path = GetString(ctx.record, "texture", "");
    // The cast also gives null for an asset of another kind, which is then reported as not found.
    texture = dynamic_cast<Texture2D*>(FindInBundleOrContent(ctx, path));
    if (!texture) ctx.log.Warningf("{}: texture '{}' not found", ctx.label, path);
  } else if (Color color; ctx.record.contains("color") && FromJson(ctx.record["color"], color)) {
    Vec2 size{100, 100};
    if (ctx.record.contains("size")) FromJson(ctx.record["size"], size);
    // Fractions are cut off and each side is at least one pixel: a size of [0.5, 40.9] gives 1 x
    // 40.
    const int width = std::max(1, static_cast<int>(size.x)), height = std::max(1, static_cast<int>(size.y));
    if (ctx.record.contains("drawing")) texture = ReadDrawing(ctx, width, height);
    if (!texture) {
      own = std::make_unique<Texture2D>(width, height);
      own->Fill(color);
      texture = own.get();
    }
  } else {
    ctx.log.Warningf("{}: a sprite needs \"file\", \"texture\" or \"color\"", ctx.label);
  }
  // The branches above have logged the reason by now, so nothing more is reported.
  if (!texture) return nullptr;

  Rect rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  if (auto it = ctx.record.find("rect"); it != ctx.record.end()) {
    // The element types are checked first because get<float> throws on a value that is not a
    // number.
    if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); }))
      rect = Rect((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
    else
      ctx.log.Warningf("{}: \"rect\" must be [x, y, width, height]; using the whole texture", ctx.label);
  }
  // The far edges may touch the texture's border: on a 64 pixel wide texture, x 32 with width 32
  // ends at 64 and passes, while width 33 ends at 65 and falls back.
  if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.XMax() > texture->Width() ||
      rect.YMax() > texture->Height()) {
    ctx.log.Warningf("{}: rect leaves the {} x {} texture; using the whole texture", ctx.label, texture->Width(),
                     texture->Height());
    rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  }
  float ppu = GetFloat(ctx.record, "pixelsPerUnit", 100);
  // Written as a negated comparison so that NaN is replaced too.
  if (!(ppu > 0)) {
    ctx.log.Warningf("{}: pixelsPerUnit must be positive; using 100", ctx.label);
    ppu = 100;
  }
  Vec2 pivot{0.5f, 0.5f};
  if (ctx.record.contains("pivot") && !FromJson(ctx.record["pivot"], pivot))
    ctx.log.Warningf("{}: \"pivot\" must be [x, y]; using the centre", ctx.label);

  auto sprite = std::make_unique<Sprite>(texture, rect, pivot, ppu);
  // Moving the pointer leaves the texture at the same address, so the one given to the constructor
  // stays valid. Without the handover, own would free the texture on return.
  if (own) sprite->AdoptTexture(std::move(own));
  sprite->SetPlain(GetBool(ctx.record, "plain", false));
  Name(ctx, *sprite);
  return sprite;
}

// Gives a material even when the shader is unknown: the constructor then receives a null shader
// pointer after the warning.
std::unique_ptr<Object> LoadMaterial(AssetLoadContext& ctx) {
  const std::string shaderName = GetString(ctx.record, "shader", "Sprites/Default");
  const Shader* shader = Shader::TryFind(shaderName);
  if (!shader) ctx.log.Warningf("{}: shader '{}' not found; using the default sprite shader", ctx.label, shaderName);
  auto material = std::make_unique<Material>(shader);
  Name(ctx, *material);
  if (auto it = ctx.record.find("properties"); it != ctx.record.end())
    material->ReadProperties(*it, ctx.world, ctx.label);
  return material;
}

std::unique_ptr<Object> LoadSpriteMesh(AssetLoadContext& ctx) {
  auto mesh = std::make_unique<SpriteMesh>();
  Name(ctx, *mesh);
  // The codec is given the bundle as well as the world for resolving the references among the
  // mesh's fields.
  ContentRefCodec codec(ctx.world, &ctx.bundle);
  JsonFieldReader reader(ctx.record, codec, &ctx.log, ctx.label);
  mesh->VisitFields(reader);
  // Checked after the fields are read, since they supply the sprite. A mesh without one is still
  // returned.
  if (!mesh->GetSprite()) ctx.log.Warningf("{}: sprite mesh has no sprite", ctx.label);
  return mesh;
}

std::unique_ptr<Object> LoadRenderTexture(AssetLoadContext& ctx) {
  const int w = GetInt(ctx.record, "width", 256), h = GetInt(ctx.record, "height", 256);
  // Both sides must lie in 1 to kMaxSize, and are checked before the texture is made. The depth is
  // passed on unchecked.
  if (w < 1 || h < 1 || w > Texture::kMaxSize || h > Texture::kMaxSize) {
    ctx.log.Warningf("{}: render texture size {} x {} is out of range", ctx.label, w, h);
    return nullptr;
  }
  auto texture = std::make_unique<RenderTexture>(w, h, GetInt(ctx.record, "depth", 0));
  Name(ctx, *texture);
  return texture;
}

}  // namespace

// LoadTexture builds a Texture2D, the type LoadSprite casts to when a record names a texture.
ENGINE_REGISTER_ASSET_KIND(Texture, "texture", LoadTexture);
ENGINE_REGISTER_ASSET_KIND(Sprite, "sprite", LoadSprite);
ENGINE_REGISTER_ASSET_KIND(Material, "material", LoadMaterial);
ENGINE_REGISTER_ASSET_KIND(SpriteMesh, "spriteMesh", LoadSpriteMesh);
ENGINE_REGISTER_ASSET_KIND(RenderTexture, "renderTexture", LoadRenderTexture);

}  // namespace engine
