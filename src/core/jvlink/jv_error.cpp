/*
 * Turns JV-Link result codes and system errno values into the texts the user sees. Codes are
 * looked up in a fixed table by a linear scan. Disk failures become a numbered FileError, and
 * DiskErrorMessage builds the message-box text from it.
 */
#include "jvlink/jv_error.h"

#include <cerrno>
#include <utility>

#include "codes/bytefield.h"

namespace harbrook {
namespace {

// Codes with no entry are shown as the bare number by JvErrorText.
const std::pair<int, const char*> kJvErrors[] = {
    {-1, "ファイル切り替わり"},
    {-2, "セットアップダイアログでキャンセルが押された"},
    {-3, "ダウンロード中"},
    {-100, "パラメータが不正あるいはレジストリへの保存"},
    {-101, "sidが設定されていない"},
    {-102, "sidが64byteを超えている"},
    {-103, "sidが不正（ sidの１桁目がスペース）"},
    {-111, "dataspecパラメータが不正"},
    {-112, "fromtimeパラメータが不正"},
    {-114, "keyパラメータが不正"},
    {-115, "optionパラメータが不正"},
    {-116, "dataspecとoptionの組み合わせが不正"},
    {-118, "filepathパラメータが不正"},
    {-201, "ＪＶＩｎｉｔが行なわれていない"},
    {-202, "前回のJVOpen/JVRTOpenに対してJVCloseが呼ばれていない (オープン中)"},
    {-203, "ＪＶＯｐｅｎが行なわれていない"},
    {-211, "レジストリ内容が不正（レジストリ内容が不正に変更された）"},
    {-301, "認証エラーサービスキー"},
    {-302, "サービスキーの有効期限切れ"},
    {-303, "サービスキーが設定されていない（サービスキーが空値）"},
    {-401, "JV-Link内部エラー"},
    {-402, "ダウンロードしたファイルが異常 JVFileDelete 削除"},
    {-403, "ダウンロードしたファイルが異常（データ内容） 同上"},
    {-411, "サーバーエラー（ HTTP ステータス404 レジストリが直接変更されたか、Data Lab.用サーバNotFount）"},
    {-412, "サーバーエラー（ HTTP ステータス403 Data Lab.用サーバーに問題が発生したと思われまForbidden）"},
    {-413, "サーバーエラー（HTTPステータス200,403,404以外）"},
    {-421, "サーバーエラー（サーバーの応答が不正）"},
    {-431, "サーバーエラー（サーバーアプリケーション内部エラー）"},
    {-501, "セットアップ処理においてＣＤ－ＲＯＭが無効"},
    {-502, "ダウンロード失敗（通信エラーやディスクエラーなど）"},
    {-503, "ファイルが見つからない"},
    {-504, "サーバーがメンテナンス中です。"},
};

}  // namespace

std::string JvErrorText(int code) {
  for (const auto& [c, text] : kJvErrors)
    if (c == code) return TrimBlanks(std::to_string(code) + " " + text);
  return std::to_string(code);
}

std::string JvInitErrorText(const JVLink& jv, int code) {
  const std::string detail = jv.ErrorDetail();
  // The detail, when there is one, follows after ": ".
  return "JvInitエラー:" + std::to_string(code) + (detail.empty() ? "" : ": " + detail);
}

FileError FileErrorFor(int e) {
  switch (e) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return {61, "ディスクの空き容量が不足しています。"};
    case EACCES:
    case EPERM:
    case EROFS:
      return {70, "書き込みできません。ファイルへのアクセスが拒否されました。"};
    case ENOENT:
    case ENOTDIR:
      return {76, "パスが見つかりません。ファイルを作成できません。"};
    case EIO:
      return {57, "デバイス I/O エラーです。ファイルを書き込めません。"};
    case EISDIR:
      return {75, "パス名またはファイル名が無効です。"};
    // Anything unlisted, including errno 0 from a write that set no error, becomes number 52.
    default:
      return {52, "ファイル名または番号が不正です。"};
  }
}

std::string DiskErrorMessage(const std::string& path, const FileError& error) {
  std::string m;
  // With an empty path the message starts at the "Err" line.
  if (!path.empty()) m += path + "\r\n";
  m += "Err " + std::to_string(error.number) + " " + error.description + "\r\n";
  m += "\r\n";
  m += "ハードディスクの異常が考えられます\r\n";
  m += "ファイルシステムエラーを自動修復をチェック\r\n";
  m += "不良セクタをスキャンし回復するをチェック\r\n";
  m += "ハードディスクのプロパティ－エラーチェックを実行してください";
  return m;
}

}  // namespace harbrook
