/*
 * Drives JV-Link's COM control through late-bound IDispatch calls. The constructor enters COM,
 * creates the object from its ProgID and looks up each method's DISPID once into Control. Each JV
 * call then builds VARIANT arguments, with text converted to UTF-16 from CP932 or, for paths, from
 * UTF-8. Control::Call invokes the method and turns the result into an int, or into kJVLinkFailure
 * with detail set. JVRead first tries JVGets in two byte-array forms and remembers which one the
 * control takes; it falls back to JVRead's BSTR when neither fits.
 */
#include "jvlink/com_jvlink.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h:
#include <objbase.h>
#include <oleauto.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "jvlink/jvlink_choice.h"

namespace harbrook {
namespace {

// Indexes both kNames and Control::ids, so its order must match kNames entry for entry; kMethods
// is the count and sizes both arrays.
enum Method {
  kInit,
  kSetServiceKey,
  kOpen,
  kRTOpen,
  kStatus,
  kRead,
  kGets,
  kSkip,
  kClose,
  kFiledelete,
  kFukuFile,
  kSetUIProperties,
  kVersion,
  kMethods
};
struct MethodName {
  const wchar_t* name;
  bool required;
};
// A required name that GetIDsOfNames cannot find makes the constructor release the object, leaving
// Ready() false; an optional one just stays DISPID_UNKNOWN, which Has reports as absent.
const MethodName kNames[kMethods] = {
    {L"JVInit", true},           {L"JVSetServiceKey", false}, {L"JVOpen", true},     {L"JVRTOpen", true},
    {L"JVStatus", true},         {L"JVRead", true},           {L"JVGets", false},    {L"JVSkip", true},
    {L"JVClose", true},          {L"JVFiledelete", true},     {L"JVFukuFile", true}, {L"JVSetUIProperties", false},
    {L"m_JVLinkVersion", false},
};

// The size of the read buffer a caller announces, as JV-Link's own samples do.
constexpr LONG kReadBufferSize = 110000;

// Sizes the output with a first call and converts with a second; a failed conversion (n of 0)
// yields an empty string rather than an error.
std::wstring ToWide(UINT codePage, std::string_view s) {
  if (s.empty()) return {};
  int n = ::MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) ::MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string FromWide(UINT codePage, const wchar_t* w, size_t n) {
  if (!w || n == 0) return {};
  int m = ::WideCharToMultiByte(codePage, 0, w, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(m > 0 ? m : 0), '\0');
  if (m > 0) ::WideCharToMultiByte(codePage, 0, w, static_cast<int>(n), s.data(), m, nullptr, nullptr);
  return s;
}

// A BSTR's text up to its first NUL (a control may hand back a buffer longer than its text).
std::string FromBstr(UINT codePage, BSTR b) {
  if (!b) return {};
  const size_t n = ::SysStringLen(b);
  // E.g. a BSTR of length 10 with a NUL at index 4 yields only its first 4 characters.
  return FromWide(codePage, b, std::find(b, b + n, L'\0') - b);
}

BSTR ToBstr(UINT codePage, std::string_view s) {
  std::wstring w = ToWide(codePage, s);
  // The returned BSTR belongs to the caller: Text's VARIANTs are freed by VariantClear in Call,
  // and BstrVariable frees the others.
  return ::SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
}

std::string Narrow(const wchar_t* w) { return FromWide(CP_UTF8, w, w ? std::wcslen(w) : 0); }

VARIANT Text(UINT codePage, std::string_view s) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = ToBstr(codePage, s);
  return v;
}
VARIANT Long(long x) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = x;
  return v;
}
// The variant only points at b, so clearing it leaves b alive; the control may replace *b, and its
// owner frees whatever ends up there.
VARIANT RefText(BSTR* b) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_BYREF | VT_BSTR;
  v.pbstrVal = b;
  return v;
}
VARIANT RefLong(LONG* x) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_BYREF | VT_I4;
  v.plVal = x;
  return v;
}

// A caller's BSTR variable, freed at the end of the call.
struct BstrVariable {
  BSTR value = nullptr;
  ~BstrVariable() { ::SysFreeString(value); }
};

std::string Hex(HRESULT hr) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08lX", static_cast<unsigned long>(hr));
  return b;
}

}  // namespace

// Holds the dispatch pointer, the looked-up DISPIDs, the creating thread and the last error text,
// kept behind a pointer so the header names no COM types.
struct ComJVLink::Control {
  IDispatch* dispatch = nullptr;
  DISPID ids[kMethods] = {};
  bool comEntered = false;
  DWORD thread = 0;
  std::string progId, detail, version;
  // How JVGets takes its byte array: not tried yet, as a SAFEARRAY by reference, as a VARIANT by
  // reference, or not at all (JVRead serves).
  enum class Bytes { kUntried, kArray, kVariant, kNone } bytes = Bytes::kNone;

  // False both when construction failed (no dispatch) and when an optional method was not found.
  bool Has(Method m) const { return dispatch && ids[m] != DISPID_UNKNOWN; }

  // Invokes a method (or gets a property) with args given left to right; the HRESULT.
  HRESULT Invoke(Method m, std::vector<VARIANT>& args, VARIANT& result, WORD flags = DISPATCH_METHOD) {
    // The copies are shallow: the reversed VARIANTs share BSTRs and pointers with args, which the
    // caller still owns and clears.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());  // DISPPARAMS hold them right to left
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    EXCEPINFO exception{};
    UINT argError = 0;
    ::VariantInit(&result);
    HRESULT hr =
        dispatch->Invoke(ids[m], IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, &exception, &argError);
    // Only failures write detail, so it keeps the last error's text across later successful calls.
    if (FAILED(hr)) {
      detail = progId + " " + Narrow(kNames[m].name) + ": the call failed (" + Hex(hr);
      if (exception.bstrDescription) detail += " " + Narrow(exception.bstrDescription);
      detail += ")";
    }
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrHelpFile);
    return hr;
  }

  // A method's long result, or kJVLinkFailure when it cannot be called; args are cleared after.
  int Call(Method m, std::vector<VARIANT> args = {}) {
    int r = kJVLinkFailure;
    // A call from any thread other than the creator's fails before touching the object, since the
    // control lives in that thread's apartment.
    if (::GetCurrentThreadId() != thread) {
      detail = progId + ": called from another thread than the one that made it";
    } else if (!Has(m)) {
      if (dispatch) detail = progId + " has no " + Narrow(kNames[m].name);
    } else {
      VARIANT result;
      if (SUCCEEDED(Invoke(m, args, result))) {
        VARIANT n;
        ::VariantInit(&n);
        // A result that cannot be converted to a 32-bit integer counts as 0, not as failure.
        r = SUCCEEDED(::VariantChangeType(&n, &result, 0, VT_I4)) ? static_cast<int>(n.lVal) : 0;
      }
      ::VariantClear(&result);
    }
    // Runs on every path, including the thread and missing-method failures, so the BSTRs made by
    // Text are always freed.
    for (auto& a : args) ::VariantClear(&a);  // by-reference arguments are left to their owners
    return r;
  }
};

// Each step that fails sets detail and returns with dispatch null, so Ready() is false and
// MakeControlJVLink hands that text back.
ComJVLink::ComJVLink(const std::string& progId) : control_(std::make_unique<Control>()) {
  Control& c = *control_;
  c.progId = progId;
  c.thread = ::GetCurrentThreadId();
  HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  c.comEntered = SUCCEEDED(hr);  // S_FALSE too: this thread had entered it already
  // RPC_E_CHANGED_MODE means the thread already runs COM in another model; construction goes on,
  // but comEntered stays false so the destructor does not call CoUninitialize.
  if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) {
    c.detail = "COM cannot start (" + Hex(hr) + ")";
    return;
  }
  CLSID clsid;
  const std::wstring wide = ToWide(CP_UTF8, progId);
  hr = ::CLSIDFromProgID(wide.c_str(), &clsid);
  if (FAILED(hr)) {
    c.detail = "no COM class registered as " + progId + " (" + Hex(hr) +
               "): JV-Link is not installed for this kind of program (32 or 64 bits)";
    return;
  }
  hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                          reinterpret_cast<void**>(&c.dispatch));
  if (FAILED(hr)) {
    c.dispatch = nullptr;
    c.detail = "cannot create " + progId + " (" + Hex(hr) +
               (hr == REGDB_E_CLASSNOTREG ? "): it is registered for the other kind of program (32 or 64 bits)" : ")");
    return;
  }
  for (int m = 0; m < kMethods; ++m) {
    LPOLESTR name = const_cast<LPOLESTR>(kNames[m].name);
    if (FAILED(c.dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &c.ids[m]))) {
      c.ids[m] = DISPID_UNKNOWN;
      if (kNames[m].required) {
        c.detail = progId + " has no " + Narrow(kNames[m].name) + ": it is not JV-Link";
        c.dispatch->Release();
        c.dispatch = nullptr;
        return;
      }
    }
  }
  // bytes starts as kNone, so JVRead tries JVGets only when the control exposes it.
  if (c.Has(kGets)) c.bytes = Control::Bytes::kUntried;
  if (c.Has(kVersion)) {
    std::vector<VARIANT> none;
    VARIANT result;
    // The version is a property, so it is read with DISPATCH_PROPERTYGET; a failure just leaves
    // version empty.
    if (SUCCEEDED(c.Invoke(kVersion, none, result, DISPATCH_PROPERTYGET))) {
      VARIANT text;
      ::VariantInit(&text);
      if (SUCCEEDED(::VariantChangeType(&text, &result, 0, VT_BSTR))) c.version = FromBstr(CP_UTF8, text.bstrVal);
      ::VariantClear(&text);
    }
    ::VariantClear(&result);
    // A failed version read is not treated as the control's error, so its text is dropped and
    // ErrorDetail starts empty.
    c.detail.clear();
  }
}

ComJVLink::~ComJVLink() {
  if (control_->dispatch) control_->dispatch->Release();
  if (control_->comEntered) ::CoUninitialize();
}

bool ComJVLink::Ready() const { return control_->dispatch != nullptr; }

// kUntried counts as bytes, since JVGets is tried first on the next read.
bool ComJVLink::ReadsBytes() const {
  return control_->bytes == Control::Bytes::kArray || control_->bytes == Control::Bytes::kVariant ||
         control_->bytes == Control::Bytes::kUntried;
}

int ComJVLink::JVInit(const std::string& sid) { return control_->Call(kInit, {Text(932, sid)}); }

int ComJVLink::JVSetServiceKey(const std::string& key) { return control_->Call(kSetServiceKey, {Text(932, key)}); }

int ComJVLink::JVOpen(const std::string& dataspec, const std::string& fromTime, int option, int& readCount,
                      int& downloadCount, std::string& lastFileTimestamp) {
  // By-reference arguments start from the caller's values, as a VB caller's variables would.
  LONG read = readCount, download = downloadCount;
  BstrVariable last;
  // The timestamp goes in as the caller's value and comes back as whatever the control left in the
  // BSTR.
  last.value = ToBstr(932, lastFileTimestamp);
  int r = control_->Call(kOpen, {Text(932, dataspec), Text(932, fromTime), Long(option), RefLong(&read),
                                 RefLong(&download), RefText(&last.value)});
  readCount = static_cast<int>(read);
  downloadCount = static_cast<int>(download);
  lastFileTimestamp = FromBstr(932, last.value);
  return r;
}

int ComJVLink::JVRTOpen(const std::string& dataspec, const std::string& key) {
  return control_->Call(kRTOpen, {Text(932, dataspec), Text(932, key)});
}

int ComJVLink::JVStatus() { return control_->Call(kStatus); }

// A result above zero is taken as the record's byte count; record is emptied first, so any other
// result leaves it empty.
int ComJVLink::JVRead(std::string& record, std::string& fileName) {
  Control& c = *control_;
  record.clear();
  // The file name is by reference: it keeps the caller's value unless the control writes it.
  BstrVariable file;
  file.value = ToBstr(932, fileName);
  LONG size = kReadBufferSize;
  int r = kJVLinkFailure;
  // Loops only to retry after a form switch: each pass continues with the next form, breaks to the
  // JVRead fallback, or returns.
  while (c.bytes != Control::Bytes::kNone) {
    const bool asArray = c.bytes != Control::Bytes::kVariant;
    SAFEARRAY* array = nullptr;
    VARIANT holder;
    ::VariantInit(&holder);
    VARIANT buffer;
    ::VariantInit(&buffer);
    // Passes the array slot by reference, either directly or wrapped in a VARIANT, for the control
    // to allocate and fill.
    buffer.vt = asArray ? VT_BYREF | VT_ARRAY | VT_UI1 : VT_BYREF | VT_VARIANT;
    if (asArray)
      buffer.pparray = &array;
    else
      buffer.pvarVal = &holder;
    // These are value copies of VARIANTs that only point at array, holder, size and file, so the
    // vector itself needs no clearing.
    std::vector<VARIANT> args{buffer, RefLong(&size), RefText(&file.value)};
    VARIANT result;
    ::VariantInit(&result);
    // Goes through Invoke rather than Call because both the result and the byte array are needed,
    // so the thread check is made here by hand.
    HRESULT hr = ::GetCurrentThreadId() == c.thread ? c.Invoke(kGets, args, result) : E_UNEXPECTED;
    // E.g. a control that rejects the SAFEARRAY form with DISP_E_TYPEMISMATCH gets a retry in the
    // VARIANT form, and that choice sticks for later reads.
    if (hr == DISP_E_TYPEMISMATCH && c.bytes == Control::Bytes::kUntried) {
      c.bytes = Control::Bytes::kVariant;  // the control wants its array inside a VARIANT
      ::VariantClear(&result);
      continue;
    }
    // A second mismatch ends the attempts for good, and every later read goes straight to JVRead.
    if (hr == DISP_E_TYPEMISMATCH && c.bytes == Control::Bytes::kVariant) {
      c.bytes = Control::Bytes::kNone;  // no array form fits: JVRead serves
      ::VariantClear(&result);
      break;
    }
    // Only success fixes the array form; other failures leave kUntried, so the next read probes
    // again.
    if (c.bytes == Control::Bytes::kUntried && SUCCEEDED(hr)) c.bytes = Control::Bytes::kArray;
    if (SUCCEEDED(hr)) {
      VARIANT n;
      ::VariantInit(&n);
      r = SUCCEEDED(::VariantChangeType(&n, &result, 0, VT_I4)) ? static_cast<int>(n.lVal) : 0;
      // In the VARIANT form only a byte array placed in holder is taken; anything else leaves
      // record empty.
      SAFEARRAY* got = asArray ? array : (holder.vt == (VT_ARRAY | VT_UI1) ? holder.parray : nullptr);
      void* data = nullptr;
      // The copy is capped by both the array size and r: a 110000-element array with r of 555
      // yields 555 bytes, and a 300-element array with r of 555 yields 300.
      if (r > 0 && got && ::SafeArrayGetDim(got) == 1 && SUCCEEDED(::SafeArrayAccessData(got, &data))) {
        const size_t length = got->rgsabound[0].cElements;
        record.assign(static_cast<const char*>(data), std::min(length, static_cast<size_t>(r)));
        ::SafeArrayUnaccessData(got);
      }
    } else if (::GetCurrentThreadId() != c.thread) {
      c.detail = c.progId + ": called from another thread than the one that made it";
    }
    ::VariantClear(&result);
    // In the array form the control's SAFEARRAY is destroyed here; in the VARIANT form clearing
    // holder frees it.
    if (asArray && array) ::SafeArrayDestroy(array);
    ::VariantClear(&holder);
    fileName = FromBstr(932, file.value);
    return r;
  }
  // Reached only when the control has no JVGets or has refused both of its forms.
  BstrVariable buff;
  r = c.Call(kRead, {RefText(&buff.value), RefLong(&size), RefText(&file.value)});
  if (r > 0) record = FromBstr(932, buff.value);
  fileName = FromBstr(932, file.value);
  return r;
}

int ComJVLink::JVSkip() { return control_->Call(kSkip); }

int ComJVLink::JVFiledelete(const std::string& fileName) { return control_->Call(kFiledelete, {Text(932, fileName)}); }

int ComJVLink::JVClose() { return control_->Call(kClose); }

int ComJVLink::JVFukuFile(const std::string& description, const std::string& path) {
  // The path goes as UTF-8 text, while the description goes as CP932.
  return control_->Call(kFukuFile, {Text(932, description), Text(CP_UTF8, path)});
}

int ComJVLink::JVSetUIProperties() { return control_->Call(kSetUIProperties); }

JVLinkInfo ComJVLink::Info() const {
  return {"JV-Link（COMコントロール " + control_->progId + "）", control_->version, control_->Has(kSetUIProperties)};
}

std::string ComJVLink::ErrorDetail() const { return control_->detail; }

// Returns the control only when construction got a dispatch pointer; otherwise the object is
// destroyed and its error text handed back.
std::unique_ptr<JVLink> MakeControlJVLink(const std::string& progId, std::string& error) {
  auto control = std::make_unique<ComJVLink>(progId);
  if (control->Ready()) return control;
  error = control->ErrorDetail();
  return nullptr;
}

}  // namespace harbrook
