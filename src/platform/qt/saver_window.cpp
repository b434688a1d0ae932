#include "platform/qt/saver_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QString>
#include <xcb/xcb.h>

#include <algorithm>
#include <utility>

#include "app/error_text.h"
#include "platform/application.h"
#include "platform/qt/backing_store_parts.h"
#include "platform/qt/x11_window.h"
#include "product.h"

namespace chronavia::qt {

SaverWindowQt::SaverWindowQt(Application& app, Toption& options, SaverState& state,
                             const ClockTexts& texts, const FaceChoices& choices)
    : app_(app), form_(options, state, texts, *this, choices), texts_(texts), choices_(choices) {
  setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setTitle(QString::fromUtf8(kApplicationTitle.data(),
                             static_cast<qsizetype>(kApplicationTitle.size())));
  create();
  if (xcb_connection_t* connection = QtX11Connection()) {
    // The server paints uncovered parts black at once; the face follows from the bitmap.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t black = screen->black_pixel;
    const auto window = static_cast<xcb_window_t>(winId());
    xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &black);
    target_ = std::make_unique<X11Target>(connection, window);
  } else {
    wayland_ = WaylandTarget::For(*this);
  }

  call_([this] { form_.FormCreate(); });
}

SaverWindowQt::~SaverWindowQt() = default;

void SaverWindowQt::ShowMainForm() {
  PlaceOnScreens();
  for (auto change : {&QGuiApplication::screenAdded, &QGuiApplication::screenRemoved,
                      &QGuiApplication::primaryScreenChanged}) {
    connect(qApp, change, this, [this] {
      movedBack_ = false;
      PlaceOnScreens();
    });
  }
  connect(this, &QWindow::screenChanged, this, [this](QScreen* screen) {
    // Wayland: the compositor moved the window off the primary screen (KWin takes a window
    // back to an output that comes again): back onto it, once for each change of the screens,
    // so that a compositor that insists is not fought.
    if (screen != QGuiApplication::primaryScreen() && !QtX11Connection() && !movedBack_) {
      movedBack_ = true;
      PlaceOnScreens();
      return;
    }
    // Qt 6.4 sends no event of its own when the pixel ratio changes: its screen does.
    Layout();
  });
  requestActivate();
}

void SaverWindowQt::PlaceOnScreens() {
  QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return;  // none left: wait for the next to come
  for (const QMetaObject::Connection& watch : screenWatches_) disconnect(watch);
  screenWatches_.clear();
  for (QScreen* screen : QGuiApplication::screens()) {
    screenWatches_.push_back(
        connect(screen, &QScreen::geometryChanged, this, [this] { PlaceOnScreens(); }));
    screenWatches_.push_back(
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { Layout(); }));
  }

  // The covers before the clock: cage spans each of the program's windows over every output,
  // and Weston's kiosk shell puts each on the focused output, the one that comes last on top.
  // So a cover stays while its monitor does, and only a new monitor gets one. A cover's clock
  // may be inside a handler (an error box runs the event loop): the old ones go once control
  // is back in the loop.
  const QList<QScreen*> screens = QGuiApplication::screens();
  std::vector<std::unique_ptr<CoverWindow>> kept;
  for (std::unique_ptr<CoverWindow>& cover : covers_) {
    if (cover->Target() != primary && screens.contains(cover->Target())) {
      kept.push_back(std::move(cover));
    } else {
      cover.release()->deleteLater();
    }
  }
  covers_ = std::move(kept);
  const CoverWindow::Handlers handlers{[this] { call_([this] { form_.FormKeyDown(); }); },
                                       [this](const QWindow* window, QPointF desktopPosition) {
                                         PointerAt(window, desktopPosition);
                                       }};
  const auto covered = [this](const QScreen* screen) {
    return std::any_of(covers_.begin(), covers_.end(),
                       [&](const auto& cover) { return cover->Target() == screen; });
  };
  for (QScreen* screen : screens) {
    if (screen == primary || covered(screen)) continue;
    if (choices_.EveryMonitor) {
      covers_.push_back(std::make_unique<CoverWindow>(screen, handlers,
                                                      CoverWindow::Face{app_, texts_, choices_}));
    } else {
      covers_.push_back(std::make_unique<CoverWindow>(screen, handlers));
    }
    covers_.back()->Cover();
  }

  // The pointer may have moved with the monitors (off one that went) without a user's hand:
  // where it is now is first told after this layout (X11: asked; Wayland: its next event).
  pointer_.reset();
  // Wayland: a shown window keeps its output, and full screen on another is asked for as a
  // window is shown: shown anew there.
  if (isVisible() && screen() != primary && !QtX11Connection()) setVisible(false);
  setScreen(primary);
  // X11: without a window manager full screen is not applied, so take the geometry ourselves.
  setGeometry(primary->geometry());
  showFullScreen();
  raise();
  // Laid out where the window now stands: a move alone sends no resize, and the pointer's
  // place counts from the window's corner.
  if (isVisible()) Layout();
}

bool SaverWindowQt::event(QEvent* event) {
  // Every key ends the run, modifiers alone included.
  if (event->type() == QEvent::KeyPress) {
    call_([this] { form_.FormKeyDown(); });
    return true;
  }
  if (event->type() == QEvent::Enter) {
    if (cursor().shape() == Qt::BlankCursor) {
      // Qt's Wayland backend hands a cursor set before the pointer entered to the compositor
      // only once the shape changes; without this the desktop's pointer stays in view.
      setCursor(Qt::ArrowCursor);
      setCursor(Qt::BlankCursor);
    }
    // Wayland: where the pointer is, told first when it enters; but not before the window is
    // on the screen, where a compositor may tell where a window not yet placed would have it
    // (KWin: its corner).
    if (isExposed()) PointerAt(this, static_cast<QEnterEvent*>(event)->globalPosition());
  }
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  if (event->type() == QEvent::DevicePixelRatioChange) Layout();
#endif
  return QWindow::event(event);
}

void SaverWindowQt::mouseMoveEvent(QMouseEvent* event) { PointerAt(this, event->globalPosition()); }

template <class Handler>
void SaverWindowQt::ThenPointer(Handler handler) {
  call_(handler);
  // X11 tells where the pointer is at any time; on Wayland it is known once it has entered.
  if (!pointer_ && QtX11Connection()) pointer_ = QCursor::pos(screen());
  if (pointer_) MouseMoveAt(*pointer_);
}

void SaverWindowQt::Layout() {
  FollowWindow(image1_, bitmaps_, *this);  // fonts at the window's own resolution
  ThenPointer([this] { form_.initialisieren(); });
}

void SaverWindowQt::PointerAt(const QWindow* window, QPointF desktopPosition) {
  // Wayland tells where the pointer is within a window only; a window's place on the desktop
  // is Qt's guess, wrong where the compositor puts it elsewhere (cage spans every window over
  // all outputs). Into another of ours the way is unknown: the count starts again there.
  if (!QtX11Connection() && pointerWindow_ && window != pointerWindow_) {
    form_.ForgetPointer();
  }
  pointerWindow_ = window;
  MouseMoveAt(desktopPosition);
}

void SaverWindowQt::MouseMoveAt(QPointF desktopPosition) {
  pointer_ = desktopPosition;
  // In device pixels, like everything the face lays out; over other monitors too, so that one
  // rule holds across all of them.
  const QPointF position = (desktopPosition - QPointF(geometry().topLeft())) * devicePixelRatio();
  const auto x = static_cast<std::int32_t>(position.x());
  const auto y = static_cast<std::int32_t>(position.y());
  call_([&] { form_.FormMouseMove(x, y); });
}

void SaverWindowQt::showEvent(QShowEvent* event) {
  QWindow::showEvent(event);
  Layout();
}

void SaverWindowQt::resizeEvent(QResizeEvent* event) {
  QWindow::resizeEvent(event);
  Layout();
}

void SaverWindowQt::focusInEvent(QFocusEvent* event) {
  QWindow::focusInEvent(event);
  // The first exposure activated the form already: again would draw the first frame twice
  // and forget where the pointer was. The frame is put again all the same: a compositor may
  // apply what it configured with the focus only with the next commit (KWin 6 shows the
  // window on its output only then).
  if (std::exchange(focusAwaited_, false)) {
    Put({{0, 0, ImageWidth(), ImageHeight()}});
    return;
  }
  Activate();
}

void SaverWindowQt::Activate() {
  activated_ = true;
  ThenPointer([this] { form_.FormActivate(); });
}

void SaverWindowQt::closeEvent(QCloseEvent* event) {
  call_([this] { form_.FormClose(); });
  event->accept();
  app_.Terminate();
}

void SaverWindowQt::exposeEvent(QExposeEvent*) {
  if (!isExposed()) return;
  // Wayland, X11: a compositor or window manager may focus no window that an idle daemon
  // starts (a headless compositor has no seat at all), so being on the screen activates too.
  if (!activated_) {
    Activate();
    focusAwaited_ = true;
  }
  // The bitmap unscaled at the top-left corner, one bitmap pixel on one device pixel; black
  // elsewhere.
  Put({{0, 0, ImageWidth(), ImageHeight()}});
}

void SaverWindowQt::RepaintImage1(const std::vector<TRect>& changed) { Put(changed); }

void SaverWindowQt::Put(const std::vector<TRect>& parts) {
  const ImageBitmap* bitmap = image1_.Bitmap();
  if (target_) {
    if (bitmap) target_->Put(*bitmap, parts);
    return;
  }
  // Wayland: no buffer before the compositor has configured the window.
  if (!isExposed()) return;
  if (wayland_ && bitmap && bitmap->Buffer()) {
    wayland_->Put(*bitmap, parts);
    return;
  }
  if (!store_) store_ = std::make_unique<QBackingStore>(this);
  FlushParts(*store_, *this, bitmap ? &bitmap->Image() : nullptr, parts);
}

// The face is laid out in device pixels, as on Windows, also on a high-DPI screen.
std::int32_t SaverWindowQt::ImageWidth() const { return qRound(width() * devicePixelRatio()); }

std::int32_t SaverWindowQt::ImageHeight() const { return qRound(height() * devicePixelRatio()); }

std::int32_t SaverWindowQt::WorkAreaHeight() const {
  return QGuiApplication::primaryScreen()->availableGeometry().height();
}

void SaverWindowQt::StartTimer1(std::int32_t milliseconds) { timer1_.Start(milliseconds); }

void SaverWindowQt::SetCursorNone() { setCursor(Qt::BlankCursor); }

void SaverWindowQt::ShowCursor() { unsetCursor(); }

void SaverWindowQt::Terminate() { app_.Terminate(); }

}  // namespace chronavia::qt
