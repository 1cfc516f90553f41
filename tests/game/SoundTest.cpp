/*
 * Puts a recorder in place of the sound output and compares the text events it collects with what
 * each cue or music request should produce. Cues are expected at once, while music requests wait
 * until Update has counted their delay down.
 */
#include "game/common/Sound.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

namespace {

using GM::Common::Sound;
using Strings = std::vector<std::string>;

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        Sound::ResetClassState();
        Sound::SetOutput(&rec);
    }
    ~SoundTest() override {
        // The output is detached while the recorder still exists, since the member is destroyed
        // only after this body has run.
        Sound::SetOutput(nullptr);
        Sound::ResetClassState();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Sound::Update(1.0f / 60.0f);
    }
    SoundRecorder rec;
};

TEST_F(SoundTest, CuesPlayTheirSoundOnTheirChannel) {
    struct Case {
        void (*cue)();
        const char* expected;
    };
    const Case cases[] = {
        {Sound::SE_COOKIE_HIT, "play 1 kakon"},     {Sound::SE_COOKIE_HIT_METAL, "play 1 enter7"},
        {Sound::SE_COOKIE_MISS, "play 2 mistake"},  {Sound::SE_COOKIE_CATCH, "play 5 rev-kick"},
        {Sound::SE_COOKIE_GEN, "play 3 button34"},  {Sound::SE_CHANGE_BUTTON, "play 3 cdButton"},
        {Sound::SE_CHANGE_ADD, "play 4 botan_b11"}, {Sound::SE_OPEN_RESULT, "play 3 flesh"},
        {Sound::SE_FINISH_WIN, "play 3 clear"},     {Sound::SE_FINISH_LOSE, "play 3 nohohon"},
        {Sound::SE_SCORE, "play 6 score"},
    };
    for (const Case& c : cases) {
        rec.events.clear();
        c.cue();
        EXPECT_EQ(rec.events, Strings{c.expected});
    }
}

TEST_F(SoundTest, MusicStartsOnceItsWaitIsOver) {
    Sound::MU_GAME_Request(1, 4.0f);
    // At 60 frames a second, 239 frames are about 3.98 of the 4 seconds and 241 are about 4.02, so
    // rounding in the summed steps cannot decide the result.
    Frames(239);
    EXPECT_TRUE(rec.events.empty());
    Frames(2);
    EXPECT_EQ(rec.events, Strings{"loop 0 candybouquet"});
    Frames(120); // the request is used up
    EXPECT_EQ(rec.events.size(), 1u);
}

TEST_F(SoundTest, ANewerRequestReplacesThePendingOne) {
    Sound::MU_GAME_Request(2, 1.0f);
    Frames(30);
    Sound::MU_GAME_Request(3, 0.5f);
    // The first request would have been due 30 frames into this stretch, so a single event shows
    // that it was dropped and not merely delayed.
    Frames(60);
    EXPECT_EQ(rec.events, Strings{"loop 0 luxaeterna1"});
}

TEST_F(SoundTest, RequestWithoutWaitStartsAtTheNextUpdate) {
    Sound::MU_STOP();
    Sound::MU_GAME_Request(0, 0.0f);
    EXPECT_EQ(rec.events, Strings{"stop 0"});
    // A step of zero seconds is enough: the request needs an Update call, not elapsed time.
    Sound::Update(0.0f);
    EXPECT_EQ(rec.events, (Strings{"stop 0", "loop 0 ukiukilalala"}));
}

TEST_F(SoundTest, NumbersOutsideTheFourPiecesStartNothing) {
    for (int no : {4, 99, -2}) {
        Sound::MU_GAME_Request(no, 0.0f);
        Frames(1);
    }
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(Sound::IsMusicRequest());
}

TEST_F(SoundTest, MuteSwitchesEveryChannel) {
    Sound::SetMute(true);
    Sound::SetMute(false);
    EXPECT_EQ(rec.events, (Strings{"mute on", "mute off"}));
}

} // namespace
