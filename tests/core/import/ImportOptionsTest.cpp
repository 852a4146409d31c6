// The options an import runs with and the output format they give for a
// source.
#include "core/import/ImportOptions.h"
#include "core/import/ImportSettings.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

// CheckImportOptions returns nothing when options are accepted, otherwise a refusal naming the
// field at fault. The cases show that only 44100 passes as a rate, that 24 bits is refused, and
// that loudness accepts −30 but refuses −31 and −9.9. A peak ceiling of 0.5 is refused with
// loudness off, and stereo is refused unless stereoAllowed is also set.
TEST(ImportOptions, OutOfRangeOptionsAreRefusedAtTheirField) {
    struct Case {
        ImportOptions options;
        const char* field;  // "" when accepted
    };
    // Each case starts from default options and changes one thing, so any refusal belongs to that
    // change.
    auto with = [](auto change) {
        ImportOptions o;
        change(o);
        return o;
    };
    const Case cases[] = {
        {ImportOptions{}, ""},
        {with([](ImportOptions& o) { o.rate = 44100; }), ""},
        {with([](ImportOptions& o) { o.rate = 48000; }), "rate"},
        {with([](ImportOptions& o) { o.bits = 24; }), "bits"},
        {with([](ImportOptions& o) { o.loudnessTarget = -30; }), ""},
        {with([](ImportOptions& o) { o.loudnessTarget = -9.9; }), "loudness"},
        {with([](ImportOptions& o) { o.loudnessTarget = -31; }), "loudness"},
        {with([](ImportOptions& o) { o.loudnessTarget.reset(); o.peakCeiling = 0.5; }), "peak"},
        {with([](ImportOptions& o) { o.stereo = true; }), "stereo"},
        {with([](ImportOptions& o) { o.stereo = o.stereoAllowed = true; }), ""},
    };
    for (const Case& c : cases) {
        const CheckResult refusal = CheckImportOptions(c.options);
        // An accepted case compares its empty field with "", so one column covers both outcomes.
        EXPECT_EQ(refusal ? refusal->field : std::string(), c.field);
    }
}

// Without a chosen rate the format caps at 22050. A lower source goes to a listed rate: 16000 is
// kept, 12000 drops to 11025 and 6000 is raised to 8000, each with a note. A chosen rate is used
// even above the source (16000 to 44100) and is not noted. Output is always 16 bit here.
TEST(ImportOptions, FormatIsNeverAboveTheSourceRateUnlessAskedAndStereoOnlyWhenAllowedAndAsked) {
    struct Case {
        std::optional<std::uint32_t> rate;
        bool stereo, allowed;
        std::uint32_t sourceRate;
        int sourceChannels;
        ImportFormat expected;
        bool noted;
    };
    // Formats read {rate, bits, channels}. Stereo comes out only when asked, allowed and the
    // source has two channels. Asked but not allowed, or a six-channel source, gives mono with a
    // note; a mono source gives mono silently.
    const Case cases[] = {
        {std::nullopt, false, false, 48000, 2, {22050, 16, 1}, false},
        {std::nullopt, false, false, 22050, 1, {22050, 16, 1}, false},
        {std::nullopt, false, false, 16000, 1, {16000, 16, 1}, true},
        {std::nullopt, false, false, 12000, 1, {11025, 16, 1}, true},
        {std::nullopt, false, false, 6000, 1, {8000, 16, 1}, true},
        {44100, false, false, 16000, 1, {44100, 16, 1}, false},
        {8000, false, false, 48000, 1, {8000, 16, 1}, false},
        {std::nullopt, true, true, 44100, 2, {22050, 16, 2}, false},
        {std::nullopt, true, false, 44100, 2, {22050, 16, 1}, true},
        {std::nullopt, true, true, 44100, 1, {22050, 16, 1}, false},
        {std::nullopt, true, true, 48000, 6, {22050, 16, 1}, true},
    };
    for (const Case& c : cases) {
        ImportOptions o;
        o.rate = c.rate;
        o.stereo = c.stereo;
        o.stereoAllowed = c.allowed;
        AudioSourceInfo source;
        source.sampleRate = c.sourceRate;
        source.channels = c.sourceChannels;
        const FormatChoice choice = ChooseImportFormat(o, source);
        EXPECT_EQ(choice.format, c.expected) << c.sourceRate << " " << c.sourceChannels;
        EXPECT_EQ(!choice.notes.empty(), c.noted) << c.sourceRate << " " << c.sourceChannels;
    }
}

// Whole kHz rates keep a trailing dot ("8.KHz"), matching the sound list's Rate column.
TEST(ImportOptions, TextsOfFormatsAndFigures) {
    EXPECT_EQ(ImportFormatText({22050, 16, 1}), "22.05KHz・16bit・Mono");
    // the rate as the sound list shows it
    EXPECT_EQ(ImportFormatText({8000, 8, 2}), "8.KHz・8bit・Stereo");
    EXPECT_EQ(ImportFormatText({44100, 16, 1}), "44.1KHz・16bit・Mono");
    // Decibels get one decimal and a typographic minus or a plus. −0.04 rounds to "0.0" and
    // carries no sign.
    EXPECT_EQ(DecibelText(-18, "LUFS"), "−18.0 LUFS");
    EXPECT_EQ(DecibelText(5.44, "dB"), "+5.4 dB");
    EXPECT_EQ(DecibelText(-0.04, "dB"), "0.0 dB");
}

// ReadImportSettings falls back to ImportSettings{} when the file has no [Import] section. Writing
// then reading returns the same settings, non-ASCII folder included.
TEST(ImportSettings, KeptInTheConfigurationFileWithDefaultsForWhatIsMissingOrOutOfRange) {
    test::TempDir dir;
    const auto file = dir / "vexacontrol.ini";
    test::writeBytes(file, "[System]\r\nWaveRef=/w\r\n");
    EXPECT_EQ(ReadImportSettings(file), ImportSettings{});

    ImportSettings settings;
    settings.folder = "/home/u/取り込み先";
    settings.options.rate = 16000;
    settings.options.bits = 8;
    settings.options.loudnessTarget.reset();
    settings.options.peakCeiling = -2.5;
    settings.options.trim = true;
    settings.options.stereo = true;
    ASSERT_TRUE(WriteImportSettings(file, settings));
    EXPECT_EQ(ReadImportSettings(file), settings);

    // Every value here is out of range, and each falls back to its default. A lone valid Loudness
    // line is kept.
    test::writeBytes(file, "[Import]\r\nRate=48000\r\nBits=12\r\nLoudness=-5\r\nPeak=3\r\n");
    EXPECT_EQ(ReadImportSettings(file), ImportSettings{});
    test::writeBytes(file, "[Import]\r\nLoudness=-23\r\n");
    EXPECT_EQ(ReadImportSettings(file).options.loudnessTarget, -23.0);

    // ImportFolderFor uses a set folder as it is. Otherwise it appends 取り込み to the base folder,
    // and an empty base yields an empty folder.
    EXPECT_EQ(ImportFolderFor({}, "/w"), "/w/取り込み");
    EXPECT_EQ(ImportFolderFor({"/elsewhere", {}}, "/w"), "/elsewhere");
    EXPECT_EQ(ImportFolderFor({}, ""), "");
}

}  // namespace
}  // namespace vexa
