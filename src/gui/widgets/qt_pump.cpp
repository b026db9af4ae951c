#include "widgets/qt_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace harbrook::gui {

void QtPump::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtPump::Sleep(int milliseconds) {
  // Sleep in small steps so the windows keep repainting during a wait.
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The events may have taken longer than the wait: never sleep a negative (as unsigned: endless) time.
    const qint64 left = milliseconds - timer.elapsed();
    if (left <= 0) break;
    QThread::msleep(static_cast<unsigned long>(std::min<qint64>(20, left)));
  }
}

}  // namespace harbrook::gui
