/*
 * Checks that several engines can live in one process without mixing their clocks, screens, scenes
 * or other state. Game code reads static names such as Time::time, and these must refer to the
 * engine whose frame is running; between frames they refer to the newest engine still alive. The
 * behaviours therefore copy what they see into members during their hooks, and the tests compare
 * those copies after the frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CoreFixture.h"
#include "platform/ads/AdScreen.h"
#include "platform/core/Captions.h"
#include "platform/core/Screen.h"
#include "platform/input/Intents.h"

namespace hb {
namespace {

/// What the engine running a hook shows the game through the static names it uses.
class ClockReader : public Behaviour {
    HB_COMPONENT(ClockReader)
public:
    // Copied in onFrame, since the same static names read from the test body would show whichever
    // engine is current there.
    double lastTime = 0.0;
    float lastFrameTime = 0.0f;
    long lastFrameCount = 0;
    int lastWidth = 0;
    bool foundOwnMarker = false;
    bool foundOtherMarker = false;
    std::string ownMarker, otherMarker;
    static void describe(TypeBuilder<ClockReader>&) {}
    void onFrame() override {
        lastTime = Time::time;
        lastFrameTime = Time::frameTime;
        lastFrameCount = Time::frameCount;
        lastWidth = Screen::width;
        foundOwnMarker = SceneObject::find(ownMarker) != nullptr;
        foundOtherMarker = SceneObject::find(otherMarker) != nullptr;
    }
};

class StepCounter : public EngineSystem {
public:
    int steps = 0;
    float stepLength = 0.0f;
    void fixedStep(float) override {
        ++steps;
        // Inside a fixed step Time::frameTime holds the length of the step, 0.02, and not that of
        // the frame.
        stepLength = Time::frameTime;
    }
};

/// A value another folder would keep per engine.
struct Tally {
    int count = 0;
};

/// One engine with a reader and a marker object of its own.
struct Rig {
    // The two names are crossed between rigs, so each reader looks for a marker in its own scene
    // and for one that exists only in the other engine.
    explicit Rig(const std::string& name, const std::string& other) {
        engine.scene().createObject(name + "Marker");
        reader = &engine.scene().createObject(name + "Reader").addComponent<ClockReader>();
        reader->ownMarker = name + "Marker";
        reader->otherMarker = other + "Marker";
    }
    Engine engine;
    // Initialized through engine, so it must be declared after it. The engine owns the system and
    // this is just a reference to it.
    StepCounter& counter = engine.addSystem(std::make_unique<StepCounter>());
    ClockReader* reader = nullptr;
};

TEST(TwoEngines, RunSideBySideEachOnItsOwnClockScreenAndScene) {
    Rig a("A", "B");
    Rig b("B", "A");
    a.engine.time().scale = 1.0f;
    b.engine.time().scale = 0.5f;
    // Only b's width is changed; a must go on reporting the default 1280.
    b.engine.screen().width = 640;

    // The frames alternate, so a value left over from one engine would show up in the other's next
    // frame.
    for (int i = 0; i < 10; ++i) {
        a.engine.frame(0.1f);
        b.engine.frame(0.1f);
    }

    // Ten frames of 0.1 s add up to 1.0 s at full speed and 0.5 s at half speed.
    EXPECT_NEAR(a.reader->lastTime, 1.0, 1e-5);
    EXPECT_NEAR(b.reader->lastTime, 0.5, 1e-5);
    EXPECT_FLOAT_EQ(a.reader->lastFrameTime, 0.1f);
    EXPECT_FLOAT_EQ(b.reader->lastFrameTime, 0.05f);
    EXPECT_EQ(a.reader->lastFrameCount, 10);
    EXPECT_EQ(b.reader->lastFrameCount, 10);
    EXPECT_EQ(a.reader->lastWidth, 1280);
    EXPECT_EQ(b.reader->lastWidth, 640);
    // Half the game time, half the physics steps, each of the same length.
    EXPECT_EQ(a.counter.steps, 50);
    // 0.5 s of game time in steps of 0.02 s makes 25, against 50 for a's full second.
    EXPECT_EQ(b.counter.steps, 25);
    EXPECT_FLOAT_EQ(b.counter.stepLength, 0.02f);
    EXPECT_TRUE(a.reader->foundOwnMarker);
    EXPECT_FALSE(a.reader->foundOtherMarker);
    EXPECT_TRUE(b.reader->foundOwnMarker);
    EXPECT_FALSE(b.reader->foundOtherMarker);
}

TEST(TwoEngines, KeepOneCopyEachOfAnotherFolderState) {
    Engine a;
    Engine b;
    // part creates the Tally the first time a context is asked for it and returns that same object
    // from then on, so the count set here is kept while b's starts at 0.
    a.context().part<Tally>().count = 3;
    EXPECT_EQ(b.context().part<Tally>().count, 0);
    b.context().part<Tally>().count = 7;
    EXPECT_EQ(a.context().part<Tally>().count, 3);
    EXPECT_EQ(&a.context().part<Tally>(), &a.context().part<Tally>());
}

/// Says a caption and sets the car's throttle in its first frame; notes what its engine shows it later.
class Speaker : public Behaviour {
    HB_COMPONENT(Speaker)
public:
    std::string line;
    float throttle = 0.0f;
    std::size_t captionsUp = 0;
    float throttleSeen = 0.0f;
    bool adUp = false;
    static void describe(TypeBuilder<Speaker>&) {}
    // Runs before the first onFrame and only once, so what onFrame reads in later frames has been
    // kept by the engine and not set again.
    void onStart() override {
        Captions::say(line);
        Intents::drive().throttle = throttle;
    }
    void onFrame() override {
        captionsUp = Captions::current().size();
        throttleSeen = Intents::drive().throttle;
        adUp = AdScreen::get().bannerUp(AdUnit::Banner);
    }
};

TEST(TwoEngines, KeepTheirOwnCaptionsIntentsAndAds) {
    Engine a;
    Engine b;
    auto& quiet = a.scene().createObject("Quiet").addComponent<Speaker>();
    quiet.line = "The alarm";
    auto& busy = b.scene().createObject("Busy").addComponent<Speaker>();
    busy.line = "Police";
    busy.throttle = 1.0f;
    // No frame is running, so the ad screen is reached through b's context; the static
    // AdScreen::get() is left to the hook.
    b.context().part<AdScreen>().putBanner(1, BannerOnScreen{});
    b.time().scale = 4.0f;
    // Three seconds of a's time, twelve of b's: b's caption is over, a's is not.
    for (int i = 0; i < 30; ++i) {
        a.frame(0.1f);
        b.frame(0.1f);
    }
    EXPECT_EQ(quiet.captionsUp, 1u);
    EXPECT_EQ(busy.captionsUp, 0u);
    EXPECT_EQ(quiet.throttleSeen, 0.0f);
    // Set once in the first frame and still there after thirty, while a's throttle stayed at 0.
    EXPECT_EQ(busy.throttleSeen, 1.0f);
    EXPECT_FALSE(quiet.adUp);
    EXPECT_TRUE(busy.adUp);
}

TEST(TwoEngines, BetweenFramesTheLatestMadeIsCurrentUntilItGoes) {
    Engine a;
    a.time().scale = 2.0f;
    {
        Engine b;
        EXPECT_EQ(&Engine::current(), &b);
        // This is b's default scale; a was set to 2 above.
        EXPECT_FLOAT_EQ(Time::scale, 1.0f);
        // a is current only for the duration of this call.
        a.frame(0.1f);
        // a's frame is over: b is current again.
        EXPECT_EQ(&Engine::current(), &b);
        EXPECT_FLOAT_EQ(Time::scale, 1.0f);
    }
    // Destroying b hands the place back to a, with its scale untouched.
    EXPECT_EQ(&Engine::current(), &a);
    EXPECT_FLOAT_EQ(Time::scale, 2.0f);
    // a ran a single frame: 0.1 s at scale 2 gives 0.2 s.
    EXPECT_NEAR(Time::time, 0.2, 1e-6);
}

TEST(TwoEngines, TheFirstMadeMayGoFirst) {
    auto a = std::make_unique<Engine>();
    Engine b;
    // a is not the current engine when it goes, so b must keep its place.
    a.reset();
    EXPECT_EQ(&Engine::current(), &b);
    // The frame has to end with b current again and must not fall back on the destroyed a.
    b.frame(0.1f);
    EXPECT_EQ(Engine::currentOrNull(), &b);
}

}  // namespace
}  // namespace hb
