// The sound registration window with import, offscreen, with the real audio
// libraries: a chosen file refused for a reason import can fix gets its
// question; converted files are written to the import folder and registered
// in the chosen order; すべて変換 asks no more; the stop button ends the
// conversions with what was done registered.
#include "gui/sound/FrmSound.h"

#include "ScriptedAudioOutput.h"
#include "ScriptedDialogs.h"
#include "TestPaths.h"
#include "WaveFileBytes.h"
#include "core/config/Messages.h"
#include "gui/sound/RegistrationImport.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <future>

namespace vexa::gui {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Builds a 16-bit PCM WAVE in memory. It holds a 440 Hz sine at amplitude 8192, and the same
// sample is written once for each channel of a frame. For example, 0.5 s at 22050 Hz gives 11025
// frames, so a stereo file carries 44100 data bytes.
std::string toneWave(std::uint16_t channels, std::uint32_t rate, double seconds) {
    std::string data;
    // The frame count is truncated, not rounded: 0.3 s at 22050 Hz gives 6615 frames.
    const auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < frames; ++i) {
        // The sample is rounded to int16 and then cast to uint16, which keeps its two's-complement
        // bits for test::le16.
        const auto v = static_cast<std::int16_t>(std::lround(8192 * std::sin(2 * M_PI * 440 * i / rate)));
        for (int c = 0; c < channels; ++c)
            data += test::le16(static_cast<std::uint16_t>(v));
    }
    return test::riff(test::chunk("fmt ", test::pcmFormat(channels, rate, 16)) + test::chunk("data", data));
}

// AIFF stores numbers most significant byte first, so these encoders write bytes in the opposite
// order to test::le16.
std::string be16(std::uint16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }
std::string be32(std::uint32_t v) { return be16(static_cast<std::uint16_t>(v >> 16)) + be16(static_cast<std::uint16_t>(v)); }

// A mono 16-bit AIFF tone at 44.1 kHz: audio import reads, registration does not.
std::string aiffTone(double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * 44100);
    std::string samples;
    for (std::uint32_t i = 0; i < frames; ++i)
        samples += be16(static_cast<std::uint16_t>(std::lround(8192 * std::sin(2 * M_PI * 440 * i / 44100.0))));
    // This is the ten-byte sample-rate field of the COMM chunk. The explicit length 10 is needed
    // because the literal contains NUL bytes, and the pointer-only constructor would stop at the
    // first one.
    const std::string rate80("\x40\x0E\xAC\x44\0\0\0\0\0\0", 10);
    // The COMM size 18 is 2 (channels) + 4 (frames) + 2 (bits) + 10 (rate).
    const std::string comm = "COMM" + be32(18) + be16(1) + be32(frames) + be16(16) + rate80;
    // The SSND size adds 8 for the offset and block-size fields, both zero, that come before the
    // samples.
    const std::string ssnd = "SSND" + be32(8 + static_cast<std::uint32_t>(samples.size())) + be32(0) + be32(0) + samples;
    // The FORM size counts the "AIFF" type and both chunks, but not the FORM header itself.
    return "FORM" + be32(static_cast<std::uint32_t>(4 + comm.size() + ssnd.size())) + "AIFF" + comm + ssnd;
}

Configuration configuration() {
    Configuration c;
    c.settings.maxLine = 10;
    c.settings.waveRef = "/tmp";
    return c;
}

Project emptyProject() {
    Project p;
    p.clearSheets(10);
    return p;
}

// Members are constructed in declaration order, so dir, dialogs, output and document all exist
// before frm is given references to them.
struct Window {
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    test::ScriptedAudioOutput output;
    Document document{configuration(), emptyProject()};
    // The last argument maps every path to the same value, 1000.
    FrmSound frm{document, dialogs, nullptr, &output, [](const fs::path&) { return 1000LL; }};

    Window() {
        // Each test reads and writes import settings in its own temporary folder. The skip test
        // writes this file before registering.
        frm.setImportSettingsFile(dir / "vexacontrol.ini");
        frm.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frm));
    }
    std::string file(const std::string& name, const std::string& bytes) {
        test::writeBytes(dir / name, bytes);
        return (dir / name).string();
    }
    // qWaitFor keeps processing events while it polls, so results delivered to the window can
    // arrive. A batch gets up to 20 s.
    void waitForRegistration() { EXPECT_TRUE(QTest::qWaitFor([&] { return !frm.registering(); }, 20000)); }
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        // List rows are numbered from 1, up to and including count().
        for (int row = 1; row <= frm.list().count(); ++row)
            list.push_back(frm.list().entry(row).fileName);
        return list;
    }
};

// Trace of this test: FIRST.WAV registers as it is. "Rate 48k.wav" is refused and converted as
// HALL.WAV. TEXT.WAV cannot be fixed and stops the batch, so LAST.WAV is never registered.
TEST(RegistrationImport, ARefusedFileIsConvertedIntoTheImportFolderAndRegisteredInItsPlace) {
    Window w;
    const std::string first = w.file("FIRST.WAV", toneWave(1, 22050, 0.5));
    const std::string rate = w.file("Rate 48k.wav", toneWave(2, 48000, 0.5));
    const std::string text = w.file("TEXT.WAV", "not a sound");
    const std::string last = w.file("LAST.WAV", toneWave(1, 22050, 0.5));
    // Choice 0 is the first button, "変換して登録". The edited name "hall" comes out as HALL.WAV.
    w.dialogs.choiceAnswers = {{0, "hall"}};
    w.frm.registerChosen({first, rate, text, last});
    w.waitForRegistration();

    ASSERT_EQ(w.dialogs.choices.size(), 1u);
    const ChoiceRequest& question = w.dialogs.choices[0];
    EXPECT_THAT(question.text, HasSubstr("「Rate 48k.wav」はこのままでは登録できません。\n使えない形式です（ステレオ・48.KHz）。"));
    EXPECT_THAT(question.text, HasSubstr("変換後：22.05KHz・16bit・Mono、音量 −18.0 LUFS（ピーク −1.0 dBTP まで）"));
    EXPECT_THAT(question.text, HasSubstr("保存先：" + (w.dir / "取り込み").string()));
    // The proposed name drops the space and upper-cases the rest of "Rate 48k".
    EXPECT_EQ(question.editText, "RATE48K.WAV");
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"変換して登録", "スキップ", "すべて変換"}));

    // TEXT.WAV cannot be fixed: its refusal ends the batch as before.
    EXPECT_EQ(w.names(), (std::vector<std::string>{"FIRST.WAV", "HALL.WAV"}));
    EXPECT_EQ(w.dialogs.shown.back().text, "「TEXT.WAV」\n" + GetMsg(msg::kWaveNotRiff));
    // Entry 2 is the converted file, whose source is now the copy in the import folder.
    const SoundEntry& hall = w.frm.list().entry(2);
    EXPECT_EQ(hall.sourcePath, (w.dir / "取り込み" / "HALL.WAV").string());
    EXPECT_EQ(hall.rate, "22.05KHz");
    EXPECT_EQ(hall.channels, "Mono");
    EXPECT_TRUE(w.frm.cmdOk()->isEnabled());
}

// notes.txt is not listed. A.WAV is fine as it is. Only Chime.aiff gets a question, and with no
// scripted answer it still ends converted under the proposed CHIME.WAV.
TEST(RegistrationImport, AFolderListsEveryAudioFileAndAsksAboutTheOnesToConvert) {
    Window w;
    w.file("A.WAV", toneWave(1, 22050, 0.3));
    w.file("Chime.aiff", aiffTone(0.3));
    w.file("notes.txt", "not a sound");
    w.dialogs.folderAnswers = {w.dir.path().string()};
    w.frm.cmdWave(7)->click();  // フォルダ選択
    w.waitForRegistration();
    ASSERT_EQ(w.dialogs.choices.size(), 1u);
    EXPECT_THAT(w.dialogs.choices[0].text, HasSubstr("「Chime.aiff」はこのままでは登録できません。"));
    EXPECT_EQ(w.dialogs.choices[0].buttons, (std::vector<std::string>{"変換して登録", "スキップ", "すべて変換"}));
    EXPECT_EQ(w.names(), (std::vector<std::string>{"A.WAV", "CHIME.WAV"}));
    EXPECT_EQ(w.frm.list().entry(2).sourcePath, (w.dir / "取り込み" / "CHIME.WAV").string());
}

TEST(RegistrationImport, SkipLeavesTheFileOutAndConvertAllAsksNoMore) {
    Window w;
    // The kept settings use CRLF line ends. They set a 16 kHz target and the "conv" folder in
    // place of 取り込み.
    test::writeBytes(w.dir / "vexacontrol.ini", "[Import]\r\nRate=16000\r\nFolder=" + (w.dir / "conv").string() + "\r\n");
    const std::vector<std::string> chosen = {w.file("a.wav", toneWave(1, 48000, 0.3)),
                                             w.file("b.wav", toneWave(1, 12000, 0.3)),
                                             w.file("c.wav", toneWave(2, 22050, 0.3)),
                                             w.file("d.wav", toneWave(1, 32000, 0.3))};
    // Button 1 is スキップ, so the name "A.WAV" is not used. Button 2 is すべて変換, so c.wav, a stereo
    // file, is converted without a question.
    w.dialogs.choiceAnswers = {{1, "A.WAV"}, {2, "B.WAV"}};
    w.frm.registerChosen(chosen);
    w.waitForRegistration();
    EXPECT_EQ(w.dialogs.choices.size(), 2u);  // c.wav is converted without a question; d.wav is fine as it is
    EXPECT_EQ(w.names(), (std::vector<std::string>{"B.WAV", "C.WAV", "d.wav"}));
    // B.WAV came from 12 kHz and now has the kept 16 kHz rate.
    EXPECT_EQ(w.frm.list().entry(1).rate, "16.KHz");  // the kept settings' rate, asked for
    EXPECT_EQ(w.frm.list().entry(2).channels, "Mono");
    EXPECT_TRUE(fs::exists(w.dir / "conv" / "C.WAV"));
    // The skipped file is never written to the import folder.
    EXPECT_FALSE(fs::exists(w.dir / "conv" / "A.WAV"));
}

TEST(RegistrationImport, TheStopButtonEndsTheConversionsAndRegistersWhatWasDone) {
    Window w;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The lambda captures the shared_future by value, so the copy held by the worker stays valid.
    // Every job blocks here until release is set.
    w.frm.registrationImport()->setBeforeJob([released] { released.wait(); });
    const std::vector<std::string> chosen = {w.file("OK.WAV", toneWave(1, 22050, 0.3)),
                                             w.file("x.wav", toneWave(1, 48000, 3.0))};
    w.frm.registerChosen(chosen);
    // running() becomes true once a conversion job exists, which here means it is waiting on the
    // gate.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.frm.registrationImport()->running(); }, 10000));
    EXPECT_TRUE(w.frm.registering());
    EXPECT_FALSE(w.frm.cmdOk()->isEnabled());
    w.frm.findChild<QPushButton*>("CmdStopRegister")->click();
    // Releasing only after the click means the stop is seen before the held job can write X.WAV.
    release.set_value();
    w.waitForRegistration();
    EXPECT_EQ(w.names(), std::vector<std::string>{"OK.WAV"});
    EXPECT_FALSE(fs::exists(w.dir / "取り込み" / "X.WAV"));
}

}  // namespace
}  // namespace vexa::gui
