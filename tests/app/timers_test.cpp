/*
 * Tests the tick handler, the timed status-bar message and the default namespace generator. Timers
 * are driven by emitting their timeout signals directly instead of waiting. Counting RedrawSlots
 * calls checks that a handler redraws the slots, and MakeDefaultNamespace gets a scripted draw
 * function so its picks and bounds can be checked exactly.
 */
#include "app_fixture.h"

#include "app/app_timers.h"
#include "app/default_namespace.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Timers, TickAdvancesWrapsToZeroAndRedrawsTheSlots) {
  StartedApp app(false);
  AppState& s = app.state;
  int redraws = 0;
  s.handlers.RedrawSlots = [&] { ++redraws; };
  OnTickTimer(s);
  EXPECT_EQ(s.look.TickCounter, 1);
  // Putting the counter at the qint32 maximum checks that the next tick wraps it to 0 instead of
  // overflowing into a negative value.
  s.look.TickCounter = std::numeric_limits<qint32>::max();
  OnTickTimer(s);
  EXPECT_EQ(s.look.TickCounter, 0);
  EXPECT_EQ(redraws, 2);
}

TEST(Timers, TheTickTimerIsWiredToTheTick) {
  StartedApp app(false);
  // Emitting the timer's timeout signal with a direct connection runs the connected slot at once,
  // so the tick is checked without an event loop or a real wait.
  QMetaObject::invokeMethod(app.state.widgets.tickTimer, "timeout", Qt::DirectConnection);
  EXPECT_EQ(app.state.look.TickCounter, 1);
}

TEST(Timers, StatusMessageStaysFiveSecondsAfterTheLatestOne) {
  StartedApp app(false);
  AppState& s = app.state;
  int redraws = 0;
  s.handlers.RedrawSlots = [&] { ++redraws; };

  ShowStatus(s.widgets, "New recipe created.");
  EXPECT_EQ(s.widgets.statusBar->currentMessage(), "New recipe created.");
  EXPECT_TRUE(s.widgets.statusTimer->isActive());
  EXPECT_TRUE(s.widgets.statusTimer->isSingleShot());
  EXPECT_EQ(s.widgets.statusTimer->interval(), 5000);

  ShowStatus(s.widgets, "Recipe removed.");  // restarts the five seconds
  EXPECT_EQ(s.widgets.statusBar->currentMessage(), "Recipe removed.");
  EXPECT_TRUE(s.widgets.statusTimer->isActive());
  // More than 4000 ms remaining shows that the second call restarted the 5000 ms countdown rather
  // than keeping the first one's.
  EXPECT_GT(s.widgets.statusTimer->remainingTime(), 4000);

  QMetaObject::invokeMethod(s.widgets.statusTimer, "timeout", Qt::DirectConnection);
  EXPECT_EQ(s.widgets.statusBar->currentMessage(), "");
  EXPECT_FALSE(s.widgets.statusTimer->isActive());
  EXPECT_EQ(redraws, 1);
}

TEST(DefaultNamespace, NamesThenUpperCaseHexadecimal) {
  struct Case {
    std::vector<quint32> draws;
    const char* text;
  };
  // The first three draws pick names by index out of 50, and the fourth draw is printed in
  // upper-case hex: 31 gives 1F, 0 gives 0 and 65535 gives FFFF; index 0 is Diane and 49 is
  // Casandra, the ends of the list.
  const Case cases[] = {{{3, 24, 47, 31}, "HattieYiOda1F"},
                        {{0, 0, 0, 0}, "DianeDianeDiane0"},
                        {{49, 21, 41, 65535}, "CasandraAntoinetteConceptionFFFF"}};
  for (const Case& c : cases) {
    std::size_t next = 0;
    std::vector<quint32> bounds;
    const QString text = MakeDefaultNamespace(GivenNames(), [&](quint32 bound) {
      bounds.push_back(bound);
      return c.draws[next++];
    });
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(bounds, std::vector<quint32>({50, 50, 50, 65536}));
  }
}

TEST(DefaultNamespace, LoweredItHoldsSevenToThirtyFourLettersAndDigits) {
  const QStringList names = GivenNames();
  ASSERT_EQ(names.size(), 50);
  EXPECT_EQ(names.first(), "Diane");
  EXPECT_EQ(names.last(), "Casandra");
  QRandomGenerator random(12345);
  const QRegularExpression allowed("^[a-z0-9]{7,34}$");
  for (int i = 0; i < 200; ++i) {
    const QString text =
        MakeDefaultNamespace(names, [&](quint32 bound) { return random.bounded(bound); }).toLower();
    EXPECT_TRUE(allowed.match(text).hasMatch()) << text.toStdString();
  }
}

}  // namespace
