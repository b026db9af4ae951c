// jvtool download DATASPEC [--from T] [--option N], jvtool rtdownload DATASPEC KEY: downloads through
// the configured JV-Link service, progress and messages printed one per line:
//   LabelJV(0)<TAB>"text"   LabelJV(1)<TAB>"text"   StatusBar1(2)<TAB>"text"   MsgBox<TAB>"text"
// While records are read, the per-record texts of LabelJV(1) are shown only as they stand when the
// reading text changes (--verbose prints every change).
#include <array>
#include <iostream>
#include <optional>

#include "codes/keys.h"
#include "jvlink/downloads.h"
#include "jvlink/jv_error.h"
#include "jvlink/jvlink_choice.h"
#include "platform/event_pump.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

// Turns the download form's callbacks into tab-separated lines and drops repeats. While the
// reading text is shown, it keeps only the newest LabelJV(1) text in pending_. That text is
// printed when LabelJV(0) changes, when an error arrives, or on Flush.
class LineForm : public BasicDownloadForm {
 public:
  LineForm(JVLink& jv, EventPump& pump, std::ostream& out, bool verbose)
      : BasicDownloadForm(jv, pump), out_(out), verbose_(verbose) {}
  // Flushing here means a held record text is still printed when Download returns early, for
  // example after a failed JVInit.
  ~LineForm() override { Flush(); }

  // The held text goes through Print with last_[1], so it is dropped when LabelJV(1) already shows
  // the same text.
  void Flush() {
    if (pending_) Print("LabelJV(1)", *pending_, last_[1]);
    pending_.reset();
  }

 protected:
  // In verbose mode every change is printed. Otherwise only index 1 is LabelJV(1), and any other
  // index is handled as LabelJV(0).
  void OnLabel(int index, const std::string& text) override {
    if (verbose_) return Line(index == 0 ? "LabelJV(0)" : "LabelJV(1)", text);
    if (index == 1) {
      if (reading_) {
        pending_ = text;
        return;
      }
      return Print("LabelJV(1)", text, last_[1]);
    }
    // The held record text is printed before the new stage text, so the output keeps the order of
    // the events.
    Flush();
    // rfind with position 0 only matches at the start, so this is a starts-with test for the
    // reading text.
    reading_ = text.rfind("データ読込み中", 0) == 0;
    Print("LabelJV(0)", text, last_[0]);
  }
  void OnStatus(int panel, const std::string& text) override {
    if (verbose_) return Line("StatusBar1(" + std::to_string(panel) + ")", text);
    // Panels share the eight slots modulo 8. Panels 2 and 10 both use slot 2, so if they
    // alternate, each of their texts is printed every time.
    Print("StatusBar1(" + std::to_string(panel) + ")", text,
          lastPanel_[static_cast<size_t>(panel) % lastPanel_.size()]);
  }
  // Errors are never deduplicated. The held text is flushed first so the MsgBox line comes after
  // it.
  void OnError(const std::string& text) override {
    Flush();
    Line("MsgBox", text);
  }

 private:
  void Line(const std::string& what, const std::string& text) { out_ << what << "\t" << Json(text) << "\n"; }
  // Prints unless the target already shows that text.
  void Print(const std::string& what, const std::string& text, std::optional<std::string>& last) {
    // The first text for a target is always printed because its last value starts empty.
    if (last && *last == text) return;
    last = text;
    Line(what, text);
  }

  std::ostream& out_;
  bool verbose_;
  bool reading_ = false;
  std::optional<std::string> pending_;
  std::array<std::optional<std::string>, 2> last_;
  std::array<std::optional<std::string>, 8> lastPanel_;
};

int Download(Context& ctx, const Args& input, bool realtime) {
  Args args = input;
  const bool verbose = TakeFlag(args, "--verbose");
  // --option defaults to "2" and is read only for accumulated downloads.
  std::string from, option = "2";
  if (!realtime) {
    TakeOption(args, "--from", from);
    TakeOption(args, "--option", option);
  }
  // Realtime takes DATASPEC and KEY; accumulated takes only DATASPEC. Limiting --option to four
  // digits keeps the std::stoi call below within int range.
  if (args.size() != (realtime ? 2u : 1u) || (!realtime && (!IsDigits(option) || option.size() > 4))) {
    *ctx.err << (realtime ? "usage: jvtool rtdownload DATASPEC KEY [--verbose]\n"
                          : "usage: jvtool download DATASPEC [--from YYYYMMDDhhmmss] [--option N] [--verbose]\n");
    return 2;
  }
  // The home lock is taken before the service is created, and a failed lock exits with 1.
  if (!ctx.LockHome(realtime ? "rtdownload" : "download")) return 1;
  AppContext& app = ctx.App();
  auto jvlink = MakeJVLink(LoadJVLinkSettings(app.iniPath, app.home));
  JVLink& jv = *jvlink;
  PlainPump pump;
  LineForm form(jv, pump, *ctx.out, verbose);
  // JVInit must succeed before JvOpen. Its failure is reported through the form, so it prints as a
  // MsgBox line.
  int r = jv.JVInit(JvSid());
  if (r != 0) {
    form.ShowError(JvInitErrorText(jv, r));
    return 1;
  }
  bool ended;
  if (realtime) {
    ended = JvODDS(app).JvOpen(args[0], args[1], 0, form);
  } else {
    // Without --from, the download starts at midnight on 1 January of the clock's current year,
    // for example "20240101000000" in 2024.
    if (from.empty()) from = std::to_string(ctx.clock->Now().date.year) + "0101000000";
    ended = JvTOKU(app).JvOpen(from, args[0], std::stoi(option), form);
  }
  // The last held text is printed now, so the destructor's Flush later finds nothing pending.
  form.Flush();
  // The exit code is 0 only when JvOpen reports that the download ended.
  return ended ? 0 : 1;
}

Register download("download", "download DATASPEC [--from T] [--option N]   accumulated download into the store",
                  [](Context& c, const Args& a) { return Download(c, a, false); });
Register rtdownload("rtdownload", "rtdownload DATASPEC KEY   realtime download into the store",
                    [](Context& c, const Args& a) { return Download(c, a, true); });

}  // namespace
}  // namespace harbrook::tool
