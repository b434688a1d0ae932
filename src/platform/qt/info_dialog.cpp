/*
 * Shows a fixed-size window with one tab page of labels and a button, built from the layout
 * tables. The constructor creates the widgets at left 0 and runs FormCreate; ShowMainForm then
 * runs TabSheet4Show, centres the window and shows it. Clicks, activation and frame changes go to
 * the form through call_, and the form reads sizes and sets texts and left positions through the
 * overrides below.
 */
#include "platform/qt/info_dialog.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QUrl>

#include <ctime>
#include <langinfo.h>
#include <string_view>
#include <sys/stat.h>
#include <utility>

#include "app/error_text.h"
#include "dialog/info_layout.h"
#include "platform/application.h"
#include "platform/qt/program_path.h"
#include "product.h"

namespace chronavia::qt {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont LabelFont(const LabelLayout& layout) {
  QFont font(ToQString(layout.FontName.empty() ? kFormFontName : layout.FontName));
  font.setPixelSize(layout.FontHeight);
  font.setBold(layout.Bold);
  font.setUnderline(layout.Underlined);
  return font;
}

// A label that is not in the table gets the first entry's layout.
const LabelLayout& LayoutOf(InfoLabel label) {
  for (const LabelLayout& layout : kInfoLabels) {
    if (layout.Label == label) return layout;
  }
  return kInfoLabels[0];
}

}  // namespace

// Asks the style for the page area at the control's present size, so it needs no finished layout
// of the page.
QRect PageControl::PageRect() const {
  QStyleOptionTabWidgetFrame option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}

LinkLabel::LinkLabel(QWidget* parent, std::function<void()> clicked)
    : QLabel(parent), clicked_(std::move(clicked)) {
  setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Qt sends the release here even when the pointer has left the label since the press. Only a
  // release inside counts: on a label 80 wide, x 95 does nothing.
  if (rect().contains(event->position().toPoint())) clicked_();
}

InfoDialogQt::InfoDialogQt(Application& app, Toption& options)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      app_(app),
      pageControl1_(this),
      button1_(ToQString(kButton1Caption), this),
      form_(options, *this) {
  setWindowTitle(ToQString(kInfoCaption));
  QFont formFont(ToQString(kFormFontName));
  formFont.setPixelSize(kFormFontHeight);
  setFont(formFont);
  setFixedSize(kInfoClientWidth, kInfoClientHeight);

  pageControl1_.setGeometry(0, 0, kInfoClientWidth, kPageControlHeight);
  pageControl1_.addTab(&tabSheet4_, ToQString(kInfoPageCaption));
  for (const LabelLayout& layout : kInfoLabels) {
    QLabel* label = nullptr;
    if (layout.Label == InfoLabel::Label21) {
      // The page is the Qt parent of the labels and deletes them.
      label = new LinkLabel(&tabSheet4_, [this] { call_([this] { form_.Label21Click(); }); });
    } else if (layout.Label == InfoLabel::Label23) {
      label = new LinkLabel(&tabSheet4_, [this] { call_([this] { form_.Label23Click(); }); });
    } else {
      label = new QLabel(&tabSheet4_);
    }
    label->setFont(LabelFont(layout));
    label->setText(ToQString(layout.Text));
    // Needs the font and text set above; LabelWidth later returns the width found here.
    label->adjustSize();
    label->move(0, layout.Top);
    labels_[layout.Label] = label;
  }
  button1_.setGeometry(0, kButton1Top, kButton1Width, kButton1Height);
  button1_.setDefault(true);
  connect(&button1_, &QPushButton::clicked, this,
          [this] { call_([this] { form_.Button1Click(); }); });

  // Comes last, once the widgets and the labels_ entries that the overrides use exist.
  call_([this] { form_.FormCreate(); });
}

void InfoDialogQt::ShowMainForm() {
  call_([this] { form_.TabSheet4Show(); });
  // Recorded before the window moves or shows, so that moveEvent reports only a width that differs
  // from this one.
  placedOuterWidth_ = OuterWidth();
  // Centred on the primary monitor, whole: on several monitors the desktop's centre can fall
  // on a seam.
  const QRect monitor = QGuiApplication::primaryScreen()->geometry();
  // On a 1920 by 1080 monitor at the origin, a 400 by 300 window goes to 959 - 199 = 760 and 539 -
  // 149 = 390. The frame is not counted.
  move(monitor.center() - rect().center());
  show();
  activateWindow();
  button1_.setFocus();
}

void InfoDialogQt::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event comes on losing activation too; FormActivate runs at each gain, not just the first.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    call_([this] { form_.FormActivate(); });
  }
}

void InfoDialogQt::keyPressEvent(QKeyEvent* event) {
  // Enter presses the default button wherever the focus is; Escape does nothing.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    button1_.click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void InfoDialogQt::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // X11: a window manager frames the window once it is shown, and moves it to do so.
  if (OuterWidth() != placedOuterWidth_) {
    // Updated before the call, so a move made while the form handles it does not report the same
    // width again. For example, 400 growing to 408 calls FrameChanged once.
    placedOuterWidth_ = OuterWidth();
    call_([this] { form_.FrameChanged(); });
  }
}

void InfoDialogQt::closeEvent(QCloseEvent* event) {
  event->accept();
  // Closing the window ends the whole run.
  app_.Terminate();
}

std::string InfoDialogQt::ExecutablePath() const { return RunningProgramPath(); }

// Gives the file's modification date in local time and the locale's own date format, as UTF-8. A
// file that can't be examined, a time that can't be converted or an empty result gives nullopt.
std::optional<std::string> InfoDialogQt::LastWriteShortDate(const std::string& path) const {
  struct stat info = {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  tm local{};
  if (!localtime_r(&info.st_mtime, &local)) return std::nullopt;
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, nl_langinfo(D_FMT), &local);
  // strftime also returns 0 when the text does not fit, and the buffer's contents are then
  // undefined.
  if (length == 0) return std::nullopt;
  return QString::fromLocal8Bit(text, static_cast<qsizetype>(length)).toStdString();
}

std::optional<FileVersionParts> InfoDialogQt::FileVersion(const std::string&) const {
  // Linux executables carry no version resource: the build's project version stands in.
  return kProductVersion;
}

void InfoDialogQt::SetLabelText(InfoLabel label, const std::string& text) {
  labels_.at(label)->setText(QString::fromStdString(text));
  // The label keeps its left edge while its width follows the text, so a centred or right-aligned
  // label has to be placed again afterwards.
  labels_.at(label)->adjustSize();
}

std::int32_t InfoDialogQt::LabelWidth(InfoLabel label) const { return labels_.at(label)->width(); }

void InfoDialogQt::SetLabelLeft(InfoLabel label, std::int32_t left) {
  // The form chooses only the left position; the top stays the table's.
  labels_.at(label)->move(left, LayoutOf(label).Top);
}

std::int32_t InfoDialogQt::PageClientWidth() const {
  // A hidden tab widget lays out its pages only when shown; the placement comes before.
  return pageControl1_.PageRect().width();
}

std::int32_t InfoDialogQt::OuterWidth() const {
  // X11: the window manager adds its frame only once the window is mapped.
  return frameGeometry().width();
}

std::int32_t InfoDialogQt::ButtonWidth() const { return button1_.width(); }

void InfoDialogQt::SetButtonLeft(std::int32_t left) { button1_.move(left, kButton1Top); }

void InfoDialogQt::ShowInfoPage() { pageControl1_.setCurrentWidget(&tabSheet4_); }

void InfoDialogQt::OpenUrl(const std::string& url) {
  // The desktop's URL handler, started directly, never through a shell.
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

// Goes through closeEvent, and so ends the run just as the title bar's close button does.
void InfoDialogQt::Close() { close(); }

}  // namespace chronavia::qt
