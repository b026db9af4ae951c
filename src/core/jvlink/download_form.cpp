/*
 * Allows one download at a time across all forms. DownloadSlot claims a shared flag for its
 * lifetime or, when the flag is taken, shows the busy text. BasicDownloadForm stores labels,
 * status panels and error messages before passing each on to its On hooks.
 */
#include "jvlink/download_form.h"

namespace harbrook {

const char* const kDownloadBusyText = "ダウンロード実行中です。終了してから実行してください";

namespace {

// Every window runs on the one user-interface thread, so a plain flag is the whole lock.
bool downloadRunning = false;

}  // namespace

bool DownloadForm::DownloadRunning() const { return downloadRunning; }

// Clears the busy text only when no download runs and panel 2 still shows exactly that text;
// returns true when it cleared it.
bool ExpireBusyText(DownloadForm& form) {
  if (form.DownloadRunning() || form.StatusPanel(2) != kDownloadBusyText) return false;
  form.SetStatusPanel(2, "");
  return true;
}

DownloadSlot::DownloadSlot(DownloadForm& form) {
  // A second slot made while one is held does not acquire the flag, so its destructor leaves the
  // flag to the first.
  if (downloadRunning) {
    form.SetStatusPanel(2, kDownloadBusyText);
    return;
  }
  downloadRunning = true;
  acquired_ = true;
}

DownloadSlot::~DownloadSlot() {
  if (acquired_) downloadRunning = false;
}

void BasicDownloadForm::SetLabelJV(int index, const std::string& text) {
  if (index < 0 || index > 1) return;
  labels_[static_cast<size_t>(index)] = text;
  OnLabel(index, text);
}

std::string BasicDownloadForm::LabelJV(int index) const {
  if (index < 0 || index > 1) return {};
  return labels_[static_cast<size_t>(index)];
}

void BasicDownloadForm::SetStatusPanel(int panel, const std::string& text) {
  if (panel < 1 || panel >= static_cast<int>(panels_.size())) return;
  panels_[static_cast<size_t>(panel)] = text;
  OnStatus(panel, text);
}

std::string BasicDownloadForm::StatusPanel(int panel) const {
  if (panel < 1 || panel >= static_cast<int>(panels_.size())) return {};
  return panels_[static_cast<size_t>(panel)];
}

void BasicDownloadForm::ShowError(const std::string& text) {
  messages_.push_back(text);
  OnError(text);
}

}  // namespace harbrook
