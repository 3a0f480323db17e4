#include <QMainWindow>
#include <QtTest>

class MainWindowSmokeTest : public QObject {
  Q_OBJECT
 private slots:
  void offscreenPlatformIsUsed() { QCOMPARE(QGuiApplication::platformName(), QString("offscreen")); }
};

QTEST_MAIN(MainWindowSmokeTest)
#include "MainWindowSmokeTest.moc"
