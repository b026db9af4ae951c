#pragma once
// Long loops run on the window thread and let pending window events run between steps. The
// windows supply a pump over Qt's event loop; the command line and tests supply their own.
namespace harbrook {

class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void ProcessEvents() = 0;
  virtual void Sleep(int milliseconds) = 0;
};

// A pump without windows: nothing to process, real sleeps.
class PlainPump : public EventPump {
 public:
  void ProcessEvents() override {}
  void Sleep(int milliseconds) override;
};

// Processes pending events, waits, and processes them again.
void Api_Wait(EventPump& pump, int milliseconds);

}  // namespace harbrook
