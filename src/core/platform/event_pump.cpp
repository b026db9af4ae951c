/*
 * A real sleep for PlainPump, and Api_Wait, which runs pending events before and after the pump's
 * sleep.
 */
#include "platform/event_pump.h"

#include <chrono>
#include <thread>

namespace harbrook {

void PlainPump::Sleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Api_Wait(EventPump& pump, int milliseconds) {
  pump.ProcessEvents();
  pump.Sleep(milliseconds);
  pump.ProcessEvents();
}

}  // namespace harbrook
