// The end of a moment on Qt's event loop: a listener is told once, when the loop comes back
// from the event that asked, and never after it was forgotten.

#include <QCoreApplication>
#include <QtTest>

#include "ui/QtTimerHost.h"

namespace corvane {
namespace {

struct CountingListener final : TimerHost::MomentListener {
    int told = 0;
    void MomentEnded() override { ++told; }
};

}  // namespace

class QtMomentEndTest : public QObject {
    Q_OBJECT

private slots:
    void aListenerIsToldOnceWhenTheEventLoopComesBack() {
        QtTimerHost host;
        CountingListener first;
        CountingListener second;
        host.CallAtMomentEnd(first);
        host.CallAtMomentEnd(second);
        host.CallAtMomentEnd(first);
        QCOMPARE(first.told, 0);
        QCoreApplication::processEvents();
        QCOMPARE(first.told, 1);
        QCOMPARE(second.told, 1);
        QCoreApplication::processEvents();
        QCOMPARE(first.told, 1);

        // The next moment is a moment of its own.
        host.CallAtMomentEnd(first);
        QCoreApplication::processEvents();
        QCOMPARE(first.told, 2);
    }

    void aForgottenListenerIsNotTold() {
        QtTimerHost host;
        CountingListener kept;
        CountingListener forgotten;
        host.CallAtMomentEnd(forgotten);
        host.CallAtMomentEnd(kept);
        host.Forget(forgotten);
        QCoreApplication::processEvents();
        QCOMPARE(forgotten.told, 0);
        QCOMPARE(kept.told, 1);
    }
};

}  // namespace corvane

QTEST_MAIN(corvane::QtMomentEndTest)
#include "QtMomentEndTest.moc"
