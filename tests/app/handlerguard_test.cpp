/*
 * Checks how guarded() reports exceptions when guards are nested directly, through a signal, or
 * through a modal event loop. Each test throws with fail() inside guards and compares the texts
 * that reach the presenter installed by the fixture, in order.
 */
#include "app/handlerguard.h"
#include "model/errors.h"

#include <QEventLoop>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

class HandlerGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        setMessagePresenter([this](QWidget*, const QString& text) { messages.append(text); });
    }
    // The presenter captures this fixture, so it must not outlive the test.
    void TearDown() override { setMessagePresenter({}); }

    QStringList messages;
};

[[noreturn]] void fail(const char* text)
{
    throw ConversionError(QString::fromUtf8(text));
}

TEST_F(HandlerGuard, GuardInsideAnotherHandsItsFailureToItAndTheFirstFailureIsShownOnce)
{
    QStringList ran;
    guarded(nullptr, [&] {
        guarded(nullptr, [&] {
            ran << "inner";
            fail("innen");
        });
        // Reached because the inner guarded() returns normally after its failure. The later
        // "außen" is dropped, since "innen" came first.
        ran << "outer";
        fail("außen");
    });
    EXPECT_EQ(ran, QStringList({ "inner", "outer" }));
    EXPECT_EQ(messages, QStringList({ "innen" }));

    // The running guard is gone: the next one reports on its own.
    guarded(nullptr, [] { fail("danach"); });
    EXPECT_EQ(messages, QStringList({ "innen", "danach" }));
}

TEST_F(HandlerGuard, SlotReachedThroughASignalThrowsNothingBackIntoQt)
{
    QObject sender;
    QObject receiver;
    QObject::connect(&sender, &QObject::objectNameChanged, &receiver,
        [] { guarded(nullptr, [] { fail("im Slot"); }); });
    bool afterSignal = false;
    guarded(nullptr, [&] {
        // The name changes from empty to "x", so the slot runs inside this call and its exception
        // would otherwise pass through Qt's signal code.
        sender.setObjectName(QStringLiteral("x"));
        afterSignal = true;
    });
    EXPECT_TRUE(afterSignal);
    EXPECT_EQ(messages, QStringList({ "im Slot" }));
}

TEST_F(HandlerGuard, ModalLoopStartsAfreshAndReportsItsOwnFailure)
{
    QStringList shownDuringLoop;
    guarded(nullptr, [&] {
        QEventLoop modal;
        QTimer::singleShot(0, &modal, [&] {
            guarded(nullptr, [] { fail("im Dialog"); });
            // Copied before the loop ends, to show that the message appears at once and does not
            // wait for the outer guard.
            shownDuringLoop = messages;
            modal.quit();
        });
        modal.exec();
        fail("danach");
    });
    EXPECT_EQ(shownDuringLoop, QStringList({ "im Dialog" }));
    EXPECT_EQ(messages, QStringList({ "im Dialog", "danach" }));
}

} // namespace
