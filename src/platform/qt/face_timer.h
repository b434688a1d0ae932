#pragma once

#include <QObject>
#include <QTimer>

#include <utility>

#include "saver/saver_form.h"

namespace chronavia::qt {

// Starts the full-screen face's Timer1: single shot and precise, because each tick arms the
// next one at the moment the face may next change.
template <class Tick>
void StartFaceTimer(QTimer& timer, const QObject* context, Tick tick) {
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, context, std::move(tick));
  timer.start(TForm1::kTimer1Interval);
}

}  // namespace chronavia::qt
