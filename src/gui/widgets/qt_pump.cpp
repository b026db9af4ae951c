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
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(static_cast<unsigned long>(std::min<qint64>(20, milliseconds - timer.elapsed() + 1)));
  }
}

}  // namespace harbrook::gui
