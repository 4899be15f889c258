/*
 * Checks a spinner that turns its object by 30 degrees per step, at once on the start and then
 * every 0.1 seconds. The steps run as a tween sequence, so the tests move time with frames of a
 * given length and count the active tweens. The spinner keeps its own angle besides the one in the
 * object's transform, and the two part when it stops.
 */
#include "frontend/FrontendTestSupport.h"
#include "frontend/LoadingSpinnerUI.h"

namespace {

class LoadingSpinnerUITest : public frontend_test::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        StartWorld();
        object = &engine::SceneManager::Active().CreateObject("Spinner");
        spinner = &object->AddComponent<LoadingSpinnerUI>();
    }
    // The turn as shown by the object; CurrentAngle is the spinner's own count.
    float Angle() const { return object->transform().eulerDegrees.z; }

    engine::GameObject* object = nullptr;
    LoadingSpinnerUI* spinner = nullptr;
};

TEST_F(LoadingSpinnerUITest, StepsClockwiseAtOnceAndThenEveryDelay) {
    spinner->StartSpinning();
    EXPECT_FLOAT_EQ(Angle(), -30);
    Frame(0.05);
    EXPECT_FLOAT_EQ(Angle(), -30);
    // 0.05 + 0.06 makes 0.11 seconds, just past the first delay, so one more step is due.
    Frame(0.06);
    EXPECT_FLOAT_EQ(Angle(), -60);
    for (int i = 0; i < 10; ++i) Frame(0.1);
    // Ten delays add ten steps of -30. The angle runs on to -360 and is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Angle(), -60 - 300);
    EXPECT_FLOAT_EQ(spinner->CurrentAngle(), Angle());
}

TEST_F(LoadingSpinnerUITest, StopKeepsTheLastTurnAndStartsOverFromZero) {
    spinner->StartSpinning();
    Frame(0.11);
    spinner->StopSpinning();
    EXPECT_FALSE(spinner->IsSpinning());
    // Only the spinner's count goes back to 0, while the object stays at -60. The next start
    // counts from 0 and so sets -30, not -90.
    EXPECT_FLOAT_EQ(spinner->CurrentAngle(), 0);
    Frame(0.5);
    EXPECT_FLOAT_EQ(Angle(), -60);
    spinner->StartSpinning();
    EXPECT_FLOAT_EQ(Angle(), -30);
}

TEST_F(LoadingSpinnerUITest, StartingAgainRunsOneSequenceOnly) {
    spinner->StartSpinning();
    spinner->StartSpinning();
    spinner->StartSpinning();
    EXPECT_EQ(engine::ui::Tweens::ActiveCount(), 1);
    Frame(0.11);
    // Repeated starts do not add up: the angle is one start and one delay, -30 - 30.
    EXPECT_FLOAT_EQ(Angle(), -60);
}

TEST_F(LoadingSpinnerUITest, HidingTheSpinnerStopsIt) {
    spinner->StartSpinning();
    engine::GameObject& parent = engine::SceneManager::Active().CreateObject("Parent");
    object->SetParent(&parent);
    // The parent is switched off, not the spinner's own object, so the stop has to follow from
    // being hidden in any way.
    parent.SetActive(false);
    EXPECT_FALSE(spinner->IsSpinning());
    EXPECT_EQ(engine::ui::Tweens::ActiveCount(), 0);
    Frame(0.5);
    EXPECT_FLOAT_EQ(Angle(), -30);
}

TEST_F(LoadingSpinnerUITest, AutoStartSpinsWheneverEnabled) {
    spinner->autoStart = true;
    // The component was already enabled when autoStart was set, so it is switched off and on to go
    // through enabling again.
    spinner->SetEnabled(false);
    EXPECT_FALSE(spinner->IsSpinning());
    spinner->SetEnabled(true);
    EXPECT_TRUE(spinner->IsSpinning());
    EXPECT_FLOAT_EQ(Angle(), -30);
}

}  // namespace
