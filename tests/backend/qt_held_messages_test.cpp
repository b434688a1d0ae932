/*
 * Checks that messages logged while a HeldMessages is in force are kept back, then either handed
 * on in order to the handler installed before it or, on a fatal message, replaced by a single line
 * and exit code 1. The first test records what arrives in a shared list; the other two are death
 * tests, since the fatal path ends the process.
 */
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/held_messages.h"

namespace chronavia::qt {
namespace {

Q_LOGGING_CATEGORY(lcTest, "chronavia.test")

// What reached the handler that the test puts in place of Qt's.
std::vector<std::string> seen;

void Capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  seen.push_back(std::to_string(type) + " " + (context.category ? context.category : "-") + " " +
                 text.toStdString());
}

TEST(HeldMessagesTest, HeldUntilReleasedThenHandedOnInOrder) {
  seen.clear();
  // Capture must be in place before held is made, as the released messages go to the handler found
  // then.
  const QtMessageHandler qts = qInstallMessageHandler(Capture);
  {
    HeldMessages held("unused");
    qWarning("first");
    qCInfo(lcTest) << "second";
    EXPECT_EQ(seen, std::vector<std::string>{});
    held.Release();
    qCritical("after");
    held.Release();  // once only
  }
  qInstallMessageHandler(qts);
  // Messages logged without a category arrive under Qt's name for it, "default".
  EXPECT_EQ(seen, (std::vector<std::string>{
                      std::to_string(QtWarningMsg) + " default first",
                      std::to_string(QtInfoMsg) + " chronavia.test second",
                      std::to_string(QtCriticalMsg) + " default after",
                  }));
}

TEST(HeldMessagesDeathTest, AFatalMessageWritesTheLineAloneAndEndsWithOne) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        HeldMessages held("chronavia: no display here");
        qWarning("held back");
        qFatal("Qt's own words");
      },
      testing::ExitedWithCode(1), "^chronavia: no display here\n$");
}

// The held plugin warning, behind the program's name, takes the place of the line given to the
// constructor.
TEST(HeldMessagesDeathTest, AMissingPluginIsNamed) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        HeldMessages held("chronavia: no display here");
        QLoggingCategory plugins("qt.qpa.plugin");
        qCWarning(plugins) << "Could not find the Qt platform plugin \"bogus\" in \"\"";
        qFatal("This application failed to start");
      },
      testing::ExitedWithCode(1),
      "^chronavia: Could not find the Qt platform plugin \"bogus\" in \"\"\n$");
}

}  // namespace
}  // namespace chronavia::qt
