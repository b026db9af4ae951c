#pragma once
// What a window must own to run a download: its JV-Link control, the two progress labels, the status
// bar, message boxes and the event pump that keeps it responsive. The windows implement it over Qt;
// the command line and the tests use BasicDownloadForm.
#include <array>
#include <string>
#include <vector>

#include "jvlink/jvlink.h"
#include "platform/event_pump.h"

namespace harbrook {

class DownloadForm {
 public:
  virtual ~DownloadForm() = default;

  virtual JVLink& JVLink1() = 0;
  // LabelJV(0) and LabelJV(1).
  virtual void SetLabelJV(int index, const std::string& text) = 0;
  virtual std::string LabelJV(int index) const = 0;
  // StatusBar1 panels, 1-based as the panels are numbered.
  virtual void SetStatusPanel(int panel, const std::string& text) = 0;
  virtual std::string StatusPanel(int panel) const = 0;
  // A message box with the error icon.
  virtual void ShowError(const std::string& text) = 0;
  virtual EventPump& Pump() = 0;

  // True while a download class runs, on this form or on another window's: the program runs one
  // download at a time.
  bool DownloadRunning() const;

  // The first failure the downloads met since ClearFailure: its text as the download showed it and
  // what was asked for ("RACE", "0B11 20230805"). Progress texts overwrite each other and the
  // buttons clear the labels at the end, so a window keeps this on show instead.
  // heading: what the first label showed above the text, when it showed a heading of its own
  // ("JvOpenエラー:-301"); the text then stood in the second label.
  struct Failure {
    std::string text, request, heading;
  };
  void NoteFailure(const std::string& text, const std::string& request, const std::string& heading = "") {
    if (failure_.text.empty()) failure_ = Failure{text, request, heading};
  }
  const Failure& FirstFailure() const { return failure_; }
  void ClearFailure() { failure_ = Failure{}; }

 private:
  Failure failure_;
};

// The status text shown when a download is asked for while another one runs on the same form.
extern const char* const kDownloadBusyText;
// A refusal lives as long as the download that caused it: status panel 2 is emptied when it still
// shows kDownloadBusyText and no download runs any more. True when it was.
bool ExpireBusyText(DownloadForm& form);

// One download at a time in the whole program: the windows' event pump runs during a download, so a
// click could otherwise start a second one, on the same JV-Link control or on another window's (the
// owner window has its own). Every download holds the slot for the length of its run; when the slot
// is taken the request is refused with kDownloadBusyText in status panel 2 of the asking form.
class DownloadSlot {
 public:
  explicit DownloadSlot(DownloadForm& form);
  ~DownloadSlot();
  DownloadSlot(const DownloadSlot&) = delete;
  DownloadSlot& operator=(const DownloadSlot&) = delete;
  bool Acquired() const { return acquired_; }

 private:
  bool acquired_ = false;
};

// A form without a window: keeps the texts in memory. Subclasses hear of every change (the command
// line prints them).
class BasicDownloadForm : public DownloadForm {
 public:
  BasicDownloadForm(JVLink& jv, EventPump& pump) : jv_(jv), pump_(pump) {}

  JVLink& JVLink1() override { return jv_; }
  void SetLabelJV(int index, const std::string& text) override;
  std::string LabelJV(int index) const override;
  void SetStatusPanel(int panel, const std::string& text) override;
  std::string StatusPanel(int panel) const override;
  void ShowError(const std::string& text) override;
  EventPump& Pump() override { return pump_; }

  const std::vector<std::string>& Messages() const { return messages_; }

 protected:
  virtual void OnLabel(int /*index*/, const std::string& /*text*/) {}
  virtual void OnStatus(int /*panel*/, const std::string& /*text*/) {}
  virtual void OnError(const std::string& /*text*/) {}

 private:
  JVLink& jv_;
  EventPump& pump_;
  std::array<std::string, 2> labels_;
  std::array<std::string, 8> panels_;  // 1..7 used
  std::vector<std::string> messages_;
};

}  // namespace harbrook
