/*
 * Checks how sound clips come into being, either synthesised from JSON recipes or read from WAV
 * data, and that bad input is refused with a SceneError. Sound is judged by measurement: Rms tells
 * sound from silence and ZeroCrossingRate tells hiss from rumble. WAV input is built in memory by
 * MakeWav, which can also write headers that must be refused. The fixture tests share one world
 * each, while the last test makes its own worlds in turn to see whether a finished clip outlives
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/WavReader.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"

using namespace engine;

namespace {

// Root mean square, summed in double so that a long clip loses little precision. An empty clip
// gives 0 instead of a division by zero.
float Rms(const AudioClip& c) {
    double sum = 0;
    for (float s : c.samples()) sum += static_cast<double>(s) * s;
    return c.samples().empty() ? 0.0f : static_cast<float>(std::sqrt(sum / c.samples().size()));
}

// Fraction of neighbouring samples that change sign: high for hiss, low for rumble.
float ZeroCrossingRate(const AudioClip& c) {
    // Zero counts as positive, so a silent clip has no crossings. The clip must hold samples,
    // since an empty one would divide 0 by 0.
    size_t n = 0;
    for (size_t i = 1; i < c.samples().size(); ++i) n += (c.samples()[i - 1] < 0) != (c.samples()[i] < 0);
    return static_cast<float>(n) / static_cast<float>(c.samples().size());
}

// Builds a WAV file with the plain 44-byte header followed by the samples. bits goes only into the
// header and the data stays 16-bit, which lets a test claim a format the reader must refuse.
std::vector<uint8_t> MakeWav(int channels, int rate, int bits, const std::vector<int16_t>& samples) {
    // WAV numbers are little-endian, so the low byte goes first. put32 builds on this by writing
    // the low half first.
    auto put16 = [](std::vector<uint8_t>& b, uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); };
    auto put32 = [&](std::vector<uint8_t>& b, uint32_t v) { put16(b, v & 0xFFFF); put16(b, v >> 16); };
    std::vector<uint8_t> b;
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data. Four samples
    // give 36 + 8 = 44.
    put32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // Length of the format chunk's body: the six fields that follow, up to bits.
    put32(b, 16);
    // Format 1 is plain PCM.
    put16(b, 1);
    put16(b, static_cast<uint16_t>(channels));
    put32(b, static_cast<uint32_t>(rate));
    // Bytes per second: 8000 Hz mono gives 16000. The next field is the bytes in one frame, 2 for
    // mono and 4 for stereo.
    put32(b, static_cast<uint32_t>(rate * channels * 2));
    put16(b, static_cast<uint16_t>(channels * 2));
    put16(b, static_cast<uint16_t>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, data);
    for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
    return b;
}

// Fixture for the tests that load or parse clips. The audio types are registered before each test,
// and the tests do not touch w by name: it is there so that a world exists while Assets::Load
// runs.
class AudioClips : public ::testing::Test {
protected:
    void SetUp() override { RegisterAudioTypes(); }
    testing_support::TestWorld w;
};

TEST_F(AudioClips, RecipesSynthesiseAudibleClipsOfTheirLength) {
    struct Case { const char* name; float length; int rate; };
    const Case cases[] = {
        {"audio_shot", 0.35f, 44100}, {"audio_boom", 1.2f, 22050}, {"audio_click", 0.05f, 44100}, {"audio_loop", 1.0f, 44100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = Assets::Load<AudioClip>(c.name);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->channels, 1);
        // Rounded rather than cut, since length times rate can fall just short of a whole number
        // in floating point: 0.35 s at 44100 Hz must give 15435 frames.
        EXPECT_EQ(clip->frames(), static_cast<size_t>(std::lround(c.length * c.rate)));
        EXPECT_NEAR(clip->length(), c.length, 1e-4);
        EXPECT_GT(Rms(*clip), 0.01f);
        EXPECT_LE(clip->Peak(), 1.0f);
    }
    // Normalised: the peak is the gain.
    EXPECT_NEAR(Assets::Load<AudioClip>("audio_shot")->Peak(), 0.9f, 1e-4);
    // Every note of the loop sounds: no quarter of it is silent.
    auto loop = Assets::Load<AudioClip>("audio_loop");
    const size_t quarter = loop->frames() / 4;
    for (int q = 0; q < 4; ++q) {
        // Only the samples are filled in, which is all that Rms reads.
        AudioClip part;
        part.writableSamples().assign(loop->samples().begin() + q * quarter, loop->samples().begin() + (q + 1) * quarter);
        EXPECT_GT(Rms(part), 0.01f) << "quarter " << q;
    }
}

TEST_F(AudioClips, SynthesisIsRepeatableAndFiltersShapeTheSound) {
    // A low pass of 0 stands for no filter here. The seed is the same each time, so the recipes
    // differ in the filter alone.
    auto recipe = [](float lowPass) {
        nlohmann::json j = {{"length", 0.5}, {"seed", 9}, {"layers", {{{"noise", "white"}, {"lowPass", lowPass}}}}};
        return SoundRecipe::Parse(j, "noise.json");
    };
    auto a = recipe(0).Synthesize("a"), b = recipe(0).Synthesize("b");
    // Two recipes parsed and synthesised separately must agree in every sample exactly, not just
    // nearly.
    EXPECT_EQ(a->samples(), b->samples());
    auto dull = recipe(300).Synthesize("dull");
    EXPECT_GT(ZeroCrossingRate(*a), 0.3f);
    // Unfiltered white noise changes sign at about every second sample. Cutting it at 300 Hz must
    // bring that below three tenths of the rate.
    EXPECT_LT(ZeroCrossingRate(*dull), ZeroCrossingRate(*a) * 0.3f);
    // Silence would have a low crossing rate too, so the filtered clip must also be heard.
    EXPECT_GT(Rms(*dull), 0.01f);
}

TEST_F(AudioClips, NoiseNotesAreBurstsWithSilenceBetween) {
    auto clip = SoundRecipe::Parse(nlohmann::json::parse(R"({"length": 1, "sampleRate": 8000, "layers": [
        {"noise": "white", "notes": [{"at": 0.1, "length": 0.05}, {"at": 0.6, "length": 0.05}],
         "envelope": {"attack": 0.001, "release": 0.01}}]})"), "drums.json").Synthesize("drums");
    // Level between two times in seconds, turned into sample positions at the recipe's 8000 Hz:
    // 0.11 to 0.14 covers about 240 samples. The end must lie after the start.
    auto rmsOf = [&](float from, float to) {
        double sum = 0;
        const size_t a = static_cast<size_t>(from * 8000), b = static_cast<size_t>(to * 8000);
        for (size_t i = a; i < b; ++i) sum += static_cast<double>(clip->samples()[i]) * clip->samples()[i];
        return std::sqrt(sum / static_cast<double>(b - a));
    };
    // The window lies inside the note from 0.10 to 0.15 s, clear of its attack and its end.
    EXPECT_GT(rmsOf(0.11f, 0.14f), 0.2);
    EXPECT_GT(rmsOf(0.61f, 0.64f), 0.2);
    // Exactly zero, not merely quiet. The window opens 0.05 s after the first note ends, well
    // beyond the 0.01 s release.
    EXPECT_EQ(rmsOf(0.2f, 0.55f), 0.0);
    EXPECT_EQ(rmsOf(0.0f, 0.09f), 0.0);
}

TEST_F(AudioClips, BrokenRecipesNameTheField) {
    struct Bad { const char* json; const char* field; const char* message; };
    const Bad cases[] = {
        {R"({"layers": [{"tone": "sine"}]})", "length", "missing"},
        {R"({"length": 1, "layers": []})", "layers", "at least one layer"},
        {R"({"length": 1, "layers": [{"tone": "sinus"}]})", "layers[0].tone", "unknown wave"},
        {R"({"length": 1, "layers": [{"tone": "sine", "noise": "white"}]})", "layers[0]", "either"},
        {R"({"length": 1, "layers": [{"tone": "sine", "frequency": 30000}]})", "layers[0].frequency", "within"},
        {R"({"length": 1, "layers": [{"noise": "white", "frequency": 300}]})", "layers[0].frequency", "only tones"},
        {R"({"length": 1, "layers": [{"tone": "saw", "envelope": {"sustain": 2}}]})", "layers[0].envelope.sustain",
         "within 0 and 1"},
        {R"({"length": 1, "layers": [{"tone": "saw", "notes": [{"at": 0, "length": 0.2}]}]})",
         "layers[0].notes[0].frequency", "missing"},
        {R"({"length": 1, "volume": 1, "layers": [{"tone": "saw"}]})", "volume", "unknown field"},
        {R"({"length": 1, "layers": [{"noise": "white", "notes": [{"at": 0, "frequency": 300, "length": 0.1}]}]})",
         "layers[0].notes[0].frequency", "unknown field"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            SoundRecipe::Parse(nlohmann::json::parse(c.json), "r.json");
            // Reached only if Parse throws nothing, which is itself a failure.
            ADD_FAILURE() << "accepted";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.file(), "r.json");
            // The full path to the field must match, indices included, so that an author can find
            // the faulty entry. The message is matched by a fragment only, leaving the rest of its
            // wording free.
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(AudioClips, WavFilesReadAsPcm16AndBadOnesAreRefused) {
    auto mono = WavReader::Parse(MakeWav(1, 8000, 16, {0, 16384, -32768, 32767}), "m.wav", "m");
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sampleRate, 8000);
    // Samples are divided by 32768, so 16384 becomes 0.5 and -32768 exactly -1, while 32767 stays
    // just below 1. These fractions are exact in float, so they can be compared for equality.
    EXPECT_EQ(mono->samples(), (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));
    auto stereo = WavReader::Parse(MakeWav(2, 44100, 16, {100, -100, 200, -200}), "s.wav", "s");
    EXPECT_EQ(stereo->channels, 2);
    // Four samples over two channels make two frames.
    EXPECT_EQ(stereo->frames(), 2u);

    struct Bad { std::vector<uint8_t> bytes; const char* message; };
    std::vector<uint8_t> truncatedFmt = MakeWav(1, 8000, 16, {1, 2});
    // 12 bytes of RIFF header, 8 of chunk header and 4 of the 16 bytes that the chunk claims to
    // hold.
    truncatedFmt.resize(24);  // cut inside the format chunk
    const Bad cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE"},
        {MakeWav(1, 8000, 8, {1, 2}), "16-bit"},
        {MakeWav(3, 8000, 16, {1, 2, 3}), "mono and stereo"},
        {truncatedFmt, "runs past the end"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            WavReader::Parse(c.bytes, "bad.wav", "bad");
            ADD_FAILURE() << "accepted";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    // A recipe file may name a WAV beside it, never outside the content folders.
    auto tone = Assets::Load<AudioClip>("audio_tone");
    EXPECT_EQ(tone->frames(), 800u);
    // About 0.488 of full scale.
    EXPECT_NEAR(tone->Peak(), 16000.0f / 32768.0f, 1e-3);
    auto dir = testing_support::MakeTempDir("sniper-wav");
    std::filesystem::create_directories(dir / "sounds");
    { std::ofstream(dir / "sounds" / "escape.json") << R"({"file": "../../etc/passwd"})"; }
    // The recipe's path climbs out of the content folder, so loading it must throw. Its stream was
    // closed at the end of the block above, so the file is complete on disk by now.
    EXPECT_THROW(AudioClip::LoadFile(dir / "sounds" / "escape.json", "escape"), SceneError);
    std::filesystem::remove_all(dir);
}

}  // namespace

// Every world clears the asset cache, but a recipe already made in this process is not made
// again; an edited one is.
TEST(AudioClipMaking, ARecipeIsMadeOncePerProcessAndAnEditedOneAfresh) {
    // This test has no fixture, so it registers the types itself.
    RegisterAudioTypes();
    const auto dir = testing_support::MakeTempDir("clip-cache");
    std::filesystem::create_directories(dir / "sounds");
    // Rewrites the recipe under the same name with only the length changed. The stream is a
    // temporary that closes at the end of the statement, so the file is complete when write
    // returns.
    auto write = [&](double length) {
        std::ofstream(dir / "sounds" / "cache_probe.json")
            << nlohmann::json{{"length", length}, {"seed", 3}, {"layers", {{{"noise", "white"}}}}}.dump();
    };
    World::Config config;
    config.contentDir = dir;
    config.dataDir = dir / "data";
    write(0.2);
    // Kept beyond the worlds below. While it holds the first clip no other clip can get the same
    // address, which makes the pointer comparisons sound.
    std::shared_ptr<const AudioClip> first;
    {
        // The block ends this world before the next one is made, so what carries over does not
        // depend on a living world.
        World w(config);
        first = Assets::Load<AudioClip>("cache_probe");
    }
    {
        World w(config);
        // The same object, not an equal copy: the second world made nothing anew.
        EXPECT_EQ(Assets::Load<AudioClip>("cache_probe").get(), first.get());
    }
    write(0.4);
    {
        World w(config);
        auto edited = Assets::Load<AudioClip>("cache_probe");
        EXPECT_NE(edited.get(), first.get());
        // The new length shows that the edited file was read: 0.4 s instead of 0.2 s.
        EXPECT_NEAR(edited->length(), 0.4f, 1e-3);
    }
    std::filesystem::remove_all(dir);
}
