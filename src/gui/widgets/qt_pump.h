#pragma once
#include "platform/event_pump.h"

namespace harbrook::gui {

// Lets pending window events run during long loops on the window thread.
class QtPump : public EventPump {
 public:
  void ProcessEvents() override;
  void Sleep(int milliseconds) override;
};

}  // namespace harbrook::gui
