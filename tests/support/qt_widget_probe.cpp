// Loaded into the Linux program with LD_PRELOAD by the end-to-end tests: writes the visible
// windows and their widgets (class, text, place on the screen) as JSON to the file named by
// CHRONAVIA_WIDGET_PROBE, five times a second. It reads the real widgets and changes nothing.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSaveFile>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

namespace {

QJsonArray Rect(const QWidget& widget) {
  const QPoint topLeft = widget.mapToGlobal(QPoint(0, 0));
  return {topLeft.x(), topLeft.y(), topLeft.x() + widget.width(), topLeft.y() + widget.height()};
}

QJsonObject Describe(const QWidget& widget) {
  QJsonObject control{{"class", widget.metaObject()->className()}, {"rect", Rect(widget)}};
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    control["text"] = label->text();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    control["text"] = button->text();
  } else if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
    QJsonArray texts;
    for (int i = 0; i < tabs->count(); ++i) texts.append(tabs->tabText(i));
    control["tabs"] = texts;
  }
  control["font"] = widget.font().family();
  control["pixelSize"] = widget.font().pixelSize();
  control["bold"] = widget.font().bold();
  control["underline"] = widget.font().underline();
  control["handCursor"] = widget.cursor().shape() == Qt::PointingHandCursor;
  return control;
}

void Write(const QString& path) {
  QJsonArray windows;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    QJsonArray controls;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
      if (child->isVisible()) controls.append(Describe(*child));
    }
    const QRect frame = window->frameGeometry();
    windows.append(QJsonObject{
        {"caption", window->windowTitle()},
        {"window", QJsonArray{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1}},
        {"client", QJsonArray{window->width(), window->height()}},
        {"controls", controls}});
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QJsonDocument(windows).toJson());
  file.commit();
}

void StartProbe() {
  const QString path = qEnvironmentVariable("CHRONAVIA_WIDGET_PROBE");
  if (path.isEmpty()) return;
  // After the application is set up.
  QTimer::singleShot(0, [path] {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [path] { Write(path); });
    timer->start(200);
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)
