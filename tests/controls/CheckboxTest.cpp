/*
 * These tests pin down when a ValueCheckbox raises ValueChanged: once for each click and each
 * change by code, even to the same state. ActionPaused silences clicks only, and a change by code
 * must leave it as it found it, also when a handler nests or throws.
 */
#include "controls/ValueCheckbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Counts the signals of its own box. Its handler is connected in the constructor, so it runs
// before handlers that a test connects later.
struct Counted {
    ValueCheckbox Box;
    int Changes = 0;
    Counted()
    {
        QObject::connect(&Box, &ValueCheckbox::ValueChanged, [this] { ++Changes; });
    }
};

} // namespace

TEST(CheckboxTest, EveryClickAndEveryChangeByCodeRaisesValueChangedOnce)
{
    // States are 0 unchecked, 1 checked and 2 mixed; Value is true for 1 alone, so a mixed box
    // reads as false.
    struct Case {
        const char* What;
        int StartState;
        std::function<void(ValueCheckbox&)> Act;
        int ExpectedState;
        bool ExpectedValue;
    };
    const std::vector<Case> cases{
        {"click checks", 0, [](ValueCheckbox& b) { b.click(); }, 1, true},
        {"click unchecks", 1, [](ValueCheckbox& b) { b.click(); }, 0, false},
        {"click on a mixed box checks it", 2, [](ValueCheckbox& b) { b.click(); }, 1, true},
        {"code checks", 0, [](ValueCheckbox& b) { b.SetValue(true); }, 1, true},
        {"code sets the state it already has", 1, [](ValueCheckbox& b) { b.SetValue(true); }, 1, true},
        {"mixed", 0, [](ValueCheckbox& b) { b.SetIndeterminate(); }, 2, false},
        {"state 1", 0, [](ValueCheckbox& b) { b.SetState(1); }, 1, true},
        {"state 2", 1, [](ValueCheckbox& b) { b.SetState(2); }, 2, false},
        {"state 0", 1, [](ValueCheckbox& b) { b.SetState(0); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Counted counted;
        counted.Box.SetState(c.StartState);
        // Setting the start state raises the signal too, so the count starts again here.
        counted.Changes = 0;
        c.Act(counted.Box);
        EXPECT_EQ(counted.Changes, 1);
        EXPECT_EQ(counted.Box.State(), c.ExpectedState);
        EXPECT_EQ(counted.Box.Value(), c.ExpectedValue);
        EXPECT_FALSE(counted.Box.ActionPaused);
    }
}

TEST(CheckboxTest, PausedByTheOwnerClicksAreSilentButCodeStillReports)
{
    Counted counted;
    counted.Box.ActionPaused = true;
    counted.Box.click();
    EXPECT_EQ(counted.Changes, 0);
    EXPECT_TRUE(counted.Box.Value());
    counted.Box.SetValue(false);
    EXPECT_EQ(counted.Changes, 1);
    // The flag returns to what the owner had set, not simply to false.
    EXPECT_TRUE(counted.Box.ActionPaused);
}

TEST(CheckboxTest, AHandlerThatChangesItsOwnBoxRunsNestedAndThePauseIsRestored)
{
    Counted counted;
    bool pausedInside = false;
    QObject::connect(&counted.Box, &ValueCheckbox::ValueChanged, [&] {
        pausedInside = counted.Box.ActionPaused;
        // Without this guard the handler would call itself without end. The count is 1 on the
        // first call and 2 in the nested one, which therefore stops.
        if (counted.Changes == 1) {
            counted.Box.SetValue(false);
        }
    });
    counted.Box.SetValue(true);
    EXPECT_EQ(counted.Changes, 2);
    EXPECT_TRUE(pausedInside);
    EXPECT_FALSE(counted.Box.Value());
    EXPECT_FALSE(counted.Box.ActionPaused);
}

TEST(CheckboxTest, AHandlerThatThrowsDoesNotLeaveTheBoxDeafToClicks)
{
    Counted counted;
    auto raising = QObject::connect(&counted.Box, &ValueCheckbox::ValueChanged,
                                    [] { throw std::runtime_error("handler failed"); });
    EXPECT_THROW(counted.Box.SetValue(true), std::runtime_error);
    // The throwing handler has to go, or the click below would raise again instead of showing that
    // the pause was lifted.
    QObject::disconnect(raising);
    EXPECT_FALSE(counted.Box.ActionPaused);
    counted.Changes = 0;
    counted.Box.click();
    EXPECT_EQ(counted.Changes, 1);
}
