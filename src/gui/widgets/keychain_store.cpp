#include "widgets/keychain_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

#include "config/app_context.h"

namespace harbrook::gui {
namespace {

const QString kService = QStringLiteral("Harbrook");

// Runs a job to its end; a store that does not answer within a few seconds counts as absent.
bool Run(QKeychain::Job& job) {
  job.setAutoDelete(false);
  QEventLoop loop;
  bool done = false;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
    done = true;
    loop.quit();
  });
  QTimer::singleShot(3000, &loop, &QEventLoop::quit);
  job.start();
  if (!done) loop.exec();
  return done;
}

}  // namespace

bool KeychainStore::Available() {
#if defined(Q_OS_LINUX)
  // Secret Service is reached over the session bus; without one there is no store to wait for.
  if (available_ < 0 && qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) available_ = 0;
#endif
  if (available_ < 0) {
    QKeychain::ReadPasswordJob probe(kService);
    probe.setKey(QStringLiteral("probe"));
    bool answered = Run(probe);
    available_ = answered && (probe.error() == QKeychain::NoError || probe.error() == QKeychain::EntryNotFound);
  }
  return available_ == 1;
}

std::optional<std::string> KeychainStore::Read(const std::string& name) {
  if (!Available()) return std::nullopt;
  QKeychain::ReadPasswordJob job(kService);
  job.setKey(QString::fromStdString(name));
  if (!Run(job) || job.error() != QKeychain::NoError) return std::nullopt;
  return job.textData().toStdString();
}

bool KeychainStore::Write(const std::string& name, const std::string& value) {
  if (!Available()) return false;
  QKeychain::WritePasswordJob job(kService);
  job.setKey(QString::fromStdString(name));
  job.setTextData(QString::fromStdString(value));
  return Run(job) && job.error() == QKeychain::NoError;
}

bool KeychainStore::Remove(const std::string& name) {
  if (!Available()) return false;
  QKeychain::DeletePasswordJob job(kService);
  job.setKey(QString::fromStdString(name));
  return Run(job) && (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound);
}

}  // namespace harbrook::gui
