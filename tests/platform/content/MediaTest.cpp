/*
 * Feeds PNG, WAV, font and GLB bytes built in memory to the decoders, and checks that good files
 * give the right values and altered ones are refused for the expected reason. For GLB,
 * TriangleJson describes the bytes of TriangleBin and Glb frames the two as one file; JointedJson
 * and JointedBin extend that pair with nodes and an animation. The offsets and lengths in the JSON
 * must match the layout of the binary, so the two sides change together. The refusal tests start
 * from a good file and alter a value or a few bytes, so that the error can be traced to that
 * change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/content/Media.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace content_test {
namespace {

using platform::Bytes;
using ::testing::HasSubstr;

// The function of the same name in ContentTestSupport.cpp sits in an unnamed namespace and cannot
// be reached from here. GLB numbers are stored lowest byte first: 12 becomes 0c 00 00 00.
void PutU32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Overwrites four bytes in place without a range check, so at + 3 must lie inside the buffer.
void PutU32At(Bytes& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// One triangle: positions then 16-bit indices.
Bytes TriangleBin(std::uint16_t lastIndex = 2) {
  // Nine floats take 36 bytes, so the indices start at offset 36, as the second buffer view says.
  // A lastIndex of 3 names a fourth vertex that does not exist.
  const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  Bytes bin(sizeof positions);
  std::memcpy(bin.data(), positions, sizeof positions);
  for (std::uint16_t index : {std::uint16_t{0}, std::uint16_t{1}, lastIndex}) {
    bin.push_back(static_cast<std::uint8_t>(index));
    bin.push_back(static_cast<std::uint8_t>(index >> 8));
  }
  // 36 bytes of positions and 6 of indices make 42; GLB chunks are aligned to 4 bytes, hence 44.
  // JointedBin appends its own data from there.
  bin.resize(44, 0);
  return bin;
}

nlohmann::json TriangleJson() {
  return nlohmann::json::parse(R"({
    "asset": {"version": "2.0"}, "buffers": [{"byteLength": 44}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}]})");
}

// Builds the 12-byte header and two chunks, each with 8 bytes of length and type in front. The
// text is padded with spaces, which JSON ignores at its end; bin is not padded, so its size must
// already be a multiple of 4. With 44 bytes of bin the declared length is the text size plus 72.
Bytes Glb(const nlohmann::json& document, const Bytes& bin) {
  std::string text = document.dump();
  while (text.size() % 4 != 0) text += ' ';
  Bytes glb = Text("glTF");
  PutU32(glb, 2);
  PutU32(glb, static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
  PutU32(glb, static_cast<std::uint32_t>(text.size()));
  for (char c : std::string_view("JSON")) glb.push_back(static_cast<std::uint8_t>(c));
  glb.insert(glb.end(), text.begin(), text.end());
  PutU32(glb, static_cast<std::uint32_t>(bin.size()));
  for (char c : std::string_view("BIN")) glb.push_back(static_cast<std::uint8_t>(c));
  // The chunk type is four bytes, "BIN" and a zero, and the string view stops before the zero.
  glb.push_back(0);
  glb.insert(glb.end(), bin.begin(), bin.end());
  return glb;
}

TEST(Media, DecodesAPngToItsSizeAndPixels) {
  auto image = platform::DecodePng(MakePng(3, 2));
  ASSERT_TRUE(image) << image.Error();
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  // 3 x 2 pixels of 4 bytes each.
  EXPECT_EQ(image->rgba.size(), 24u);
}

TEST(Media, RefusesBrokenOrHugePngs) {
  const Bytes good = MakePng(4, 4);
  Bytes huge = good;
  huge[16] = 0;  // IHDR width, big-endian at offset 16
  huge[17] = 1;  // 65536 pixels wide
  // The signature takes 8 bytes and the IHDR chunk 25, so 40 bytes end inside the 8-byte length
  // and type of the next chunk.
  const Bytes truncated(good.begin(), good.begin() + 40);
  for (const Bytes& bad : {Text("GIF89a"), Bytes(good.begin(), good.begin() + 8), truncated, huge}) {
    EXPECT_FALSE(platform::DecodePng(bad));
  }
  EXPECT_THAT(platform::DecodePng(huge).Error(), HasSubstr("outside 1..4096"));
}

// A length the decoder would size a buffer from must fit in the file before the decoder sees it.
TEST(Media, RefusesPngChunksBeyondTheFileAndPicturesBeyondTheCap) {
  const Bytes good = MakePng(4, 4);
  ASSERT_TRUE(platform::DecodePng(good));
  // Returns a copy of the good picture with 32-bit words replaced, highest byte first as PNG
  // stores them: 3000 at offset 16 is written as 00 00 0b b8. Chunk checksums are not recomputed,
  // so the expected errors have to come from the length and size checks.
  const auto with = [&](std::initializer_list<std::pair<std::size_t, std::uint32_t>> words) {
    Bytes bytes = good;
    for (const auto& [at, value] : words)
      for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    return bytes;
  };
  // The 102-byte picture whose second IDAT is followed by a chunk that claims about 1.7 GB.
  const std::string mangled =
      "89504e470d0a1a0a0000000d4948445200000008000000080806000000c40fbe8b0000000f4944415478da63f84f00308c0c05"
      "00"
      "84b5be8b0000000f4944410f4944415478da63f84f00308c0c050084b5ff01cd3965ff01cd3965c700000000494945adbbae";
  Bytes mangledFile;
  for (std::size_t i = 0; i < mangled.size(); i += 2)
    mangledFile.push_back(static_cast<std::uint8_t>(std::stoi(mangled.substr(i, 2), nullptr, 16)));
  // IHDR's length is at 8 and its sides at 16 and 20; the next chunk's length is at 8 + 12 + 13.
  const struct {
    // After IHDR the next chunk starts at 33, and a file of 38 bytes ends inside that chunk's
    // length and type. Sides of 3000 are each within 4096, but 3000 x 3000 x 4 is 36,000,000
    // bytes, more than the 16,777,216 of 16 MiB. 2048 x 2048 x 4 is exactly that limit. The pixel
    // data still belongs to a 4 x 4 picture, so for that size the check at the end asks just that
    // the limit is not the complaint.
    const char* name;
    Bytes file;
    const char* error;
  } cases[] = {
      {"a second chunk longer than the bytes left", with({{33, 0x7fff0000u}}), "longer than the file"},
      {"IHDR longer than the bytes left", with({{8, 0xffffffffu}}), "longer than the file"},
      {"a chunk cut inside its frame", Bytes(good.begin(), good.begin() + 8 + 12 + 13 + 5), "truncated"},
      {"3000 x 3000 pixels", with({{16, 3000u}, {20, 3000u}}), "beyond 16 MiB"},
      {"the mangled IDAT picture", mangledFile, "longer than the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(platform::DecodePng(c.file).Error(), HasSubstr(c.error));
  }
  // 2048 x 2048 is the largest picture that decodes.
  EXPECT_THAT(platform::DecodePng(with({{16, 2048u}, {20, 2048u}})).Error(),
              ::testing::Not(HasSubstr("beyond")));
}

TEST(Media, MeasuresWavAndRefusesBrokenSounds) {
  auto mono = platform::DecodeSound(MakeWav(8000, 1, 800));
  ASSERT_TRUE(mono) << mono.Error();
  // 800 frames at 8000 a second.
  EXPECT_FLOAT_EQ(mono->lengthSeconds, 0.1f);
  EXPECT_EQ(mono->sampleRate, 8000);
  EXPECT_FALSE(mono->encoded.empty()) << "the file is kept for a player";
  // 88,200 frames at 44,100 a second last 2 seconds; counting the samples of both channels as
  // frames would give 4.
  auto stereo = platform::DecodeSound(MakeWav(44100, 2, 44100 * 2));
  ASSERT_TRUE(stereo);
  EXPECT_FLOAT_EQ(stereo->lengthSeconds, 2.0f);

  Bytes overlong = MakeWav(8000, 1, 10);
  // Offsets 40 and 28 depend on the 44-byte header that MakeWav writes. Ten mono frames are 20
  // bytes of data, against a claim of 1,073,741,824.
  PutU32At(overlong, 40, 1u << 30);  // the data chunk claims far more than the file holds
  Bytes zeroRate = MakeWav(8000, 1, 10);
  PutU32At(zeroRate, 28, 0);  // byte rate
  Bytes oggJunk = Text("OggS");
  oggJunk.resize(200, 0x5a);
  // The explicit 12 keeps the zero bytes of the size field, which would otherwise end the literal.
  // That file stops right after "WAVE" and has no chunks at all.
  for (const Bytes& bad :
       {overlong, zeroRate, oggJunk, Text(std::string_view("RIFF\x10\0\0\0WAVE", 12)), Text("ID3 mp3")}) {
    EXPECT_FALSE(platform::DecodeSound(bad));
  }
}

TEST(Media, ChecksTheFontTableDirectory) {
  // A 12-byte header that announces one table, followed by a 16-byte directory entry and 4 bytes
  // of data. The entry gives offset 28 and length 4, which ends exactly at the 32 bytes of the
  // file.
  Bytes font = {0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0, 0};
  for (char c : std::string_view("head")) font.push_back(static_cast<std::uint8_t>(c));
  font.insert(font.end(), {0, 0, 0, 0, 0, 0, 0, 28, 0, 0, 0, 4, 1, 2, 3, 4});
  EXPECT_TRUE(platform::CheckFont(font));
  Bytes outside = font;
  // 28 + 200 is 228, far past 32. The 20-byte prefix below fails earlier, since the directory
  // entry itself runs to byte 28.
  outside[27] = 200;  // table length past the end
  for (const Bytes& bad : {outside, Bytes(font.begin(), font.begin() + 20), Text("wOFF0000000000000")}) {
    EXPECT_FALSE(platform::CheckFont(bad));
  }
}

TEST(Media, DecodesTheTrianglesOfAGlb) {
  auto mesh = platform::DecodeGlb(Glb(TriangleJson(), TriangleBin()));
  ASSERT_TRUE(mesh) << mesh.Error();
  EXPECT_EQ(mesh->vertices, (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  // The file stores 16-bit indices; the mesh holds them as 32-bit.
  EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(Media, RefusesGlbsThatPointOutsideTheirData) {
  struct Case {
    const char* what;
    Bytes glb;
    const char* message;
  };
  // Changes one value of the good document by JSON pointer. A member that is not there is created,
  // which is how "mode" and "uri" get in.
  auto edited = [](const char* pointer, nlohmann::json value) {
    nlohmann::json document = TriangleJson();
    document[nlohmann::json::json_pointer(pointer)] = std::move(value);
    return Glb(document, TriangleBin());
  };
  Bytes shortFile = Glb(TriangleJson(), TriangleBin());
  // The header still declares the full length, so the file is 20 bytes shorter than it says.
  shortFile.resize(shortFile.size() - 20);
  // Worked against the 44-byte chunk: 4 positions need 48 bytes of a 36-byte view, and a view of
  // 36 bytes at offset 40 would end at 76. The huge count fits in 32 bits, but its size in bytes
  // does not.
  const std::vector<Case> cases = {
      {"index past the vertices", Glb(TriangleJson(), TriangleBin(3)), "points past the vertices"},
      {"accessor past its view", edited("/accessors/0/count", 4), "runs past its buffer view"},
      {"view past the chunk", edited("/bufferViews/0/byteOffset", 40), "outside the binary chunk"},
      {"huge count", edited("/accessors/0/count", 4000000000u), "too many elements"},
      {"accessor out of range", edited("/meshes/0/primitives/0/attributes/POSITION", 9),
       "accessor out of range"},
      {"view of a missing buffer", edited("/bufferViews/1/buffer", 3), "bad buffer view"},
      {"lines", edited("/meshes/0/primitives/0/mode", 1), "only triangle meshes"},
      {"no mesh", edited("/meshes", nlohmann::json::array()), "no mesh"},
      {"truncated binary chunk", shortFile, "length is not its size"},
      {"external buffer", edited("/buffers/0/uri", "../../secret.bin"), "refused"},
      {"not glTF", Text("glTB00000000000000000000"), "not a glTF binary"},
  };
  for (const Case& c : cases) {
    auto mesh = platform::DecodeGlb(c.glb);
    ASSERT_FALSE(mesh) << c.what;
    EXPECT_THAT(mesh.Error(), HasSubstr(c.message)) << c.what;
  }
}

// The triangle on a root node with a leg under it, and a clip that turns the leg a quarter about x.
Bytes JointedBin() {
  Bytes bin = TriangleBin();
  const float times[2] = {0.0f, 0.5f};
  // Two rotations in the order x, y, z, w: no turn, then a quarter turn about x, whose half angle
  // of 45 degrees has a sine and cosine of 0.70710678.
  const float rotations[8] = {0, 0, 0, 1, 0.70710678f, 0, 0, 0.70710678f};
  // The casts give both pairs the same type, which the braced list needs.
  for (const auto& [data, size] : {std::pair{static_cast<const void*>(times), sizeof times},
                                   std::pair{static_cast<const void*>(rotations), sizeof rotations}}) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    bin.insert(bin.end(), bytes, bytes + size);
  }
  return bin;
}

nlohmann::json JointedJson() {
  nlohmann::json document = TriangleJson();
  // 44 bytes of triangle, 8 of times and 32 of rotations make 84; the two new views start at 44
  // and 52.
  document["buffers"][0]["byteLength"] = 84;
  document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 44}, {"byteLength", 8}});
  document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 52}, {"byteLength", 32}});
  // The triangle already uses accessors 0 and 1, so these become 2 and 3, the numbers that the
  // sampler names as input and output.
  document["accessors"].push_back(
      {{"bufferView", 2}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"}});
  document["accessors"].push_back(
      {{"bufferView", 3}, {"componentType", 5126}, {"count", 2}, {"type", "VEC4"}});
  document["nodes"] = nlohmann::json::parse(R"([
    {"name": "Root", "mesh": 0, "children": [1]},
    {"name": "Leg", "translation": [0, -1, 0], "mesh": 0}])");
  document["scenes"] = nlohmann::json::parse(R"([{"nodes": [0]}])");
  document["animations"] = nlohmann::json::parse(R"([{"name": "swing",
    "samplers": [{"input": 2, "output": 3}],
    "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}},
                 {"sampler": 0, "target": {"node": 1, "path": "translation"}}]}])");
  return document;
}

TEST(Media, DecodesANodeHierarchyAndItsRotationClips) {
  auto mesh = platform::DecodeGlb(Glb(JointedJson(), JointedBin()));
  ASSERT_TRUE(mesh) << mesh.Error();
  ASSERT_EQ(mesh->nodes.size(), 2u);
  EXPECT_EQ(mesh->nodes[1].name, "Leg");
  EXPECT_EQ(mesh->nodes[1].parent, 0);
  EXPECT_EQ(mesh->nodes[1].translation, glm::vec3(0, -1, 0));
  // Both nodes draw mesh 0 and each gets its own copy of it, so the indices of Leg start after the
  // three of Root and there are 6 vertices in all.
  EXPECT_EQ(mesh->nodes[1].firstIndex, 3u);
  EXPECT_EQ(mesh->nodes[1].indexCount, 3u);
  EXPECT_EQ(mesh->vertices.size(), 6u);
  ASSERT_EQ(mesh->clips.size(), 1u);
  const platform::NodeClip& clip = mesh->clips[0];
  EXPECT_EQ(clip.name, "swing");
  EXPECT_FLOAT_EQ(clip.duration, 0.5f);
  ASSERT_EQ(clip.tracks.size(), 1u);  // the translation channel is not a joint rotation
  EXPECT_EQ(clip.tracks[0].node, 1u);
  // Read by name because the orders differ: glTF stores x first, while the constructor of
  // glm::quat takes w first.
  EXPECT_FLOAT_EQ(clip.tracks[0].rotations[1].x, 0.70710678f);
  EXPECT_FLOAT_EQ(clip.tracks[0].rotations[1].w, 0.70710678f);
}

TEST(Media, RefusesNodeTreesAndClipsItCannotHold) {
  auto edited = [](const char* pointer, nlohmann::json value) {
    nlohmann::json document = JointedJson();
    document[nlohmann::json::json_pointer(pointer)] = std::move(value);
    return Glb(document, JointedBin());
  };
  // Listing node 0 as a child of Leg closes a loop back to the root. Output accessor 2 holds the
  // single-number times, where a rotation needs four values. Three rotations of 16 bytes are 48,
  // more than the 32 of their view.
  const std::vector<std::pair<Bytes, const char*>> cases = {
      {edited("/nodes/1/children", {0}), "appears twice"},
      {edited("/nodes/1/matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), "placed by a matrix"},
      {edited("/animations/0/samplers/0/interpolation", "CUBICSPLINE"), "only linear and step"},
      {edited("/animations/0/samplers/0/output", 2), "not of the expected type"},
      {edited("/accessors/3/count", 3), "runs past its buffer view"},
  };
  for (const auto& [glb, message] : cases) {
    auto mesh = platform::DecodeGlb(glb);
    ASSERT_FALSE(mesh) << message;
    EXPECT_THAT(mesh.Error(), HasSubstr(message));
  }
}

// A header whose declared length is below the header's own 20 bytes, with a JSON chunk length that only
// a wrapped subtraction would let through: 40 bytes in all, nothing past them may be read.
Bytes ShortHeaderGlb(std::uint32_t declaredLength) {
  Bytes glb = Text("glTF");
  PutU32(glb, 2);
  PutU32(glb, declaredLength);
  // With a declared length of 12, the room after 20 bytes would be 12 - 20, which wraps to
  // 0xFFFFFFF8 in 32 bits. That is larger than 0xFFFFFF00, so a check made after such a
  // subtraction would accept this chunk.
  PutU32(glb, 0xFFFFFF00u);
  for (char c : std::string_view("JSON")) glb.push_back(static_cast<std::uint8_t>(c));
  for (char c : std::string_view("{\"asset\":{\"version\":\"2.0\"}}"))
    glb.push_back(static_cast<std::uint8_t>(c));
  // 20 bytes of header and 27 of text make 47, so this cuts the text short. The refusals expected
  // below come before the JSON is parsed.
  glb.resize(40, ' ');
  return glb;
}

TEST(Media, RefusesGlbHeadersThatDeclareLessOrMoreThanTheFile) {
  // 0, 12 and 19 are less than the 20 header bytes, 41 is one more than the file holds, and the
  // last is the largest value the field can carry.
  for (const std::uint32_t declared : {0u, 12u, 19u, 41u, 0xFFFFFFFFu}) {
    const Bytes glb = ShortHeaderGlb(declared);
    ASSERT_EQ(glb.size(), 40u);
    auto mesh = platform::DecodeGlb(glb);
    ASSERT_FALSE(mesh) << declared;
    EXPECT_THAT(mesh.Error(), HasSubstr("length is not its size")) << declared;
  }
  // Declared as 40 with the JSON chunk claiming far more than that.
  auto mesh = platform::DecodeGlb(ShortHeaderGlb(40));
  ASSERT_FALSE(mesh);
  // The declared length is now right and leaves 20 bytes after the headers, so the chunk length is
  // what has to be refused.
  EXPECT_THAT(mesh.Error(), HasSubstr("no JSON chunk"));
}

// Relatives of a good file and of the short header: every prefix is refused, and flipped bytes anywhere
// are either refused or give a model whose indices stay inside its vertices.
TEST(Media, CutAndFlippedGlbsAreRefusedOrStayInsideTheirData) {
  for (const Bytes& original : {Glb(TriangleJson(), TriangleBin()), ShortHeaderGlb(40)}) {
    // The loop stops one short of the full size, because the complete triangle file is good. A
    // shorter prefix no longer agrees with the length in its header, or has lost part of the
    // header.
    for (std::size_t length = 0; length < original.size(); ++length) {
      EXPECT_FALSE(platform::DecodeGlb(
          Bytes(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length))))
          << length;
    }
    for (std::size_t at = 0; at < original.size(); ++at) {
      // The lowest bit, the highest bit and all eight, tried on every byte, so small changes and
      // large jumps in lengths, counts and offsets are both covered.
      for (const std::uint8_t mask : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
        Bytes flipped = original;
        flipped[at] = static_cast<std::uint8_t>(flipped[at] ^ mask);
        auto mesh = platform::DecodeGlb(flipped);
        // Either outcome is allowed: a flip in a coordinate, for example, can still leave a
        // well-formed model. What must hold for an accepted one is that no index reaches past the
        // vertices.
        if (!mesh) continue;
        for (std::uint32_t index : mesh->indices) EXPECT_LT(index, mesh->vertices.size()) << at;
      }
    }
  }
}

}  // namespace
}  // namespace content_test
