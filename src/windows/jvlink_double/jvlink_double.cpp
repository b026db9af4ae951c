// A stand-in for JV-Link's COM control, for tests: an in-process COM server registered as
// "HarbrookTest.JVLinkDouble" (regsvr32 jvlink-double.dll), reached through IDispatch only, as a VB6
// form reaches the control. Each object serves a feed folder through the program's own local
// JV-Link service, so its answers keep JV-Link's call contract; records cross as JV-Link hands them
// over: JVRead as a BSTR (CP932 through UTF-16), JVGets as a byte array (the bytes themselves).
//
// What a test sets in the environment of the process that creates the object:
//   HARBROOK_JVDOUBLE_FEED     the feed folder (default: "feed" beside the DLL)
//   HARBROOK_JVDOUBLE_WITHOUT  names the object pretends not to have, separated by commas
//                              ("JVGets,JVSetServiceKey": an older control)
//   HARBROOK_JVDOUBLE_GETS     "variant": JVGets takes its array only inside a VARIANT
//   HARBROOK_JVDOUBLE_FAIL     METHOD:N:hang or METHOD:N:exit: the Nth call of METHOD never returns,
//                              or ends the process (a control that hangs, a bridge that dies)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h:
#include <oleauto.h>
#include <olectl.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

#include "config/ini_keys.h"
#include "jvlink/local_service.h"
#include "platform/atomic_file.h"
#include "platform/os.h"

namespace {

// {1EB4C418-DF1C-43BD-A23C-D8A78735CF34}
const CLSID kClsid = {0x1eb4c418, 0xdf1c, 0x43bd, {0xa2, 0x3c, 0xd8, 0xa7, 0x87, 0x35, 0xcf, 0x34}};
const wchar_t kClsidText[] = L"{1EB4C418-DF1C-43BD-A23C-D8A78735CF34}";
const wchar_t kProgId[] = L"HarbrookTest.JVLinkDouble";
const char kVersion[] = "HarbrookTest 1.0";

HMODULE g_module = nullptr;
std::atomic<long> g_objects{0}, g_locks{0};

enum Id : DISPID {
  kJVInit = 1,
  kJVSetServiceKey,
  kJVOpen,
  kJVRTOpen,
  kJVStatus,
  kJVRead,
  kJVGets,
  kJVSkip,
  kJVClose,
  kJVFiledelete,
  kJVFukuFile,
  kJVSetUIProperties,
  kVersionProperty,
};
struct Name {
  const char* name;
  DISPID id;
};
const Name kNames[] = {
    {"JVInit", kJVInit},
    {"JVSetServiceKey", kJVSetServiceKey},
    {"JVOpen", kJVOpen},
    {"JVRTOpen", kJVRTOpen},
    {"JVStatus", kJVStatus},
    {"JVRead", kJVRead},
    {"JVGets", kJVGets},
    {"JVSkip", kJVSkip},
    {"JVClose", kJVClose},
    {"JVFiledelete", kJVFiledelete},
    {"JVFukuFile", kJVFukuFile},
    {"JVSetUIProperties", kJVSetUIProperties},
    {"m_JVLinkVersion", kVersionProperty},
};

std::string Setting(const char* name) { return harbrook::os::Environment(name).value_or(""); }

std::wstring Wide(UINT codePage, const std::string& s) {
  if (s.empty()) return {};
  int n = ::MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}
std::string Narrow(UINT codePage, const wchar_t* w, size_t n) {
  if (n == 0) return {};
  int m = ::WideCharToMultiByte(codePage, 0, w, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(m), '\0');
  ::WideCharToMultiByte(codePage, 0, w, static_cast<int>(n), s.data(), m, nullptr, nullptr);
  return s;
}

// The variable an argument stands for: through VT_BYREF | VT_VARIANT to the one inside.
VARIANT* Deref(VARIANT* v) {
  while (v && v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
  return v;
}
// Argument i counted from the left (DISPPARAMS hold them right to left).
VARIANT* Arg(DISPPARAMS* p, UINT i) { return i < p->cArgs ? &p->rgvarg[p->cArgs - 1 - i] : nullptr; }

bool GetText(VARIANT* a, UINT codePage, std::string& out) {
  VARIANT* v = Deref(a);
  if (!v) return false;
  VARIANT t;
  ::VariantInit(&t);
  if (FAILED(::VariantChangeType(&t, v, 0, VT_BSTR))) return false;
  out = Narrow(codePage, t.bstrVal, ::SysStringLen(t.bstrVal));
  ::VariantClear(&t);
  return true;
}
bool GetLong(VARIANT* a, long& out) {
  VARIANT* v = Deref(a);
  if (!v) return false;
  VARIANT t;
  ::VariantInit(&t);
  if (FAILED(::VariantChangeType(&t, v, 0, VT_I4))) return false;
  out = t.lVal;
  return true;
}
// Out values go into the caller's variable behind VT_BYREF.
bool SetText(VARIANT* a, UINT codePage, const std::string& text) {
  std::wstring w = Wide(codePage, text);
  BSTR b = ::SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
  if (a && a->vt == (VT_BYREF | VT_BSTR)) {
    ::SysFreeString(*a->pbstrVal);
    *a->pbstrVal = b;
    return true;
  }
  VARIANT* v = Deref(a);
  if (!v || v == a) {
    ::SysFreeString(b);
    return false;
  }
  ::VariantClear(v);
  v->vt = VT_BSTR;
  v->bstrVal = b;
  return true;
}
bool SetLong(VARIANT* a, long value) {
  if (a && a->vt == (VT_BYREF | VT_I4)) {
    *a->plVal = value;
    return true;
  }
  VARIANT* v = Deref(a);
  if (!v || v == a) return false;
  ::VariantClear(v);
  v->vt = VT_I4;
  v->lVal = value;
  return true;
}
SAFEARRAY* ByteArray(const std::string& bytes) {
  SAFEARRAY* array = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
  void* data = nullptr;
  if (array && SUCCEEDED(::SafeArrayAccessData(array, &data))) {
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    ::SafeArrayUnaccessData(array);
  }
  return array;
}

std::filesystem::path FeedFolder() {
  if (auto feed = harbrook::os::Environment("HARBROOK_JVDOUBLE_FEED")) {
    // A Linux path (the bridge under Wine, started from Linux) names the same folder through drive Z:.
    if (!feed->empty() && (*feed)[0] == '/') return std::filesystem::path("Z:" + *feed);
    return std::filesystem::path(*feed);
  }
  wchar_t buf[MAX_PATH];
  DWORD n = ::GetModuleFileNameW(g_module, buf, MAX_PATH);
  return std::filesystem::path(std::wstring(buf, n)).parent_path() / "feed";
}

// Writes a silks picture as a control writes its file: plainly, into a temporary name beside it and
// renamed over it, so a picture is whole or absent (the store never replaces one it has), but with
// none of the syncs of the program's own writes (each costs a trip through Wine's server).
bool WritePicture(const std::filesystem::path& bmp, const std::string& bytes) {
  const std::wstring target = bmp.wstring(), name = bmp.filename().wstring();
  const std::wstring temp =
      (bmp.parent_path() / Wide(CP_UTF8, harbrook::TemporaryName(Narrow(CP_UTF8, name.data(), name.size())))).wstring();
  HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok =
      ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  ok = ::CloseHandle(file) && ok;
  ok = ok && ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!ok) ::DeleteFileW(temp.c_str());
  return ok;
}

class JVLinkDouble final : public IDispatch {
 public:
  JVLinkDouble()
      : without_("," + Setting("HARBROOK_JVDOUBLE_WITHOUT") + ","),
        getsInVariant_(Setting("HARBROOK_JVDOUBLE_GETS") == "variant"),
        failure_(Setting("HARBROOK_JVDOUBLE_FAIL")),
        service_(
            harbrook::ServiceSettings{FeedFolder(), std::string(harbrook::ini::kServiceKey.fallback), WritePicture}) {
    ++g_objects;
  }
  ~JVLinkDouble() { --g_objects; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    long r = --refs_;
    if (r == 0) delete this;
    return static_cast<ULONG>(r);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      const std::string asked = Narrow(CP_UTF8, names[i], std::wcslen(names[i]));
      for (const auto& n : kNames)  // automation names are case-insensitive
        if (::lstrcmpiA(n.name, asked.c_str()) == 0 &&
            without_.find("," + std::string(n.name) + ",") == std::string::npos)
          ids[i] = n.id;
      if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* p, VARIANT* result, EXCEPINFO*,
                                   UINT* argError) override {
    if (id == kVersionProperty) {
      if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
      std::wstring v = Wide(CP_UTF8, kVersion);
      ::VariantInit(result);
      result->vt = VT_BSTR;
      result->bstrVal = ::SysAllocStringLen(v.data(), static_cast<UINT>(v.size()));
      return S_OK;
    }
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    auto bad = [&](UINT i) {
      if (argError) *argError = p->cArgs - 1 - i;
      return DISP_E_TYPEMISMATCH;
    };
    auto count = [&](UINT n) { return p->cArgs == n; };
    if (id != kJVRead && id != kJVGets) MaybeFail(id);
    long r = 0;
    std::string a, b;
    long n = 0;
    switch (id) {
      case kJVInit:
        if (!count(1) || !GetText(Arg(p, 0), 932, a)) return bad(0);
        r = service_.JVInit(a);
        break;
      case kJVSetServiceKey:
        if (!count(1) || !GetText(Arg(p, 0), 932, a)) return bad(0);
        r = service_.JVSetServiceKey(a);
        break;
      case kJVOpen: {
        if (!count(6)) return DISP_E_BADPARAMCOUNT;
        if (!GetText(Arg(p, 0), 932, a)) return bad(0);
        if (!GetText(Arg(p, 1), 932, b)) return bad(1);
        if (!GetLong(Arg(p, 2), n)) return bad(2);
        int readCount = 0, downloadCount = 0;
        std::string last;
        r = service_.JVOpen(a, b, static_cast<int>(n), readCount, downloadCount, last);
        if (!SetLong(Arg(p, 3), readCount)) return bad(3);
        if (!SetLong(Arg(p, 4), downloadCount)) return bad(4);
        if (!SetText(Arg(p, 5), 932, last)) return bad(5);
        break;
      }
      case kJVRTOpen:
        if (!count(2) || !GetText(Arg(p, 0), 932, a)) return bad(0);
        if (!GetText(Arg(p, 1), 932, b)) return bad(1);
        r = service_.JVRTOpen(a, b);
        break;
      case kJVStatus:
        r = service_.JVStatus();
        break;
      case kJVRead:
      case kJVGets: {
        if (!count(3)) return DISP_E_BADPARAMCOUNT;
        VARIANT* buffer = Arg(p, 0);
        if (id == kJVGets) {
          const bool array = buffer->vt == (VT_BYREF | VT_ARRAY | VT_UI1);
          const bool variant = buffer->vt == (VT_BYREF | VT_VARIANT);
          if (getsInVariant_ ? !variant : !(array || variant)) return bad(0);
        } else if (buffer->vt != (VT_BYREF | VT_BSTR) && Deref(buffer) == buffer) {
          return bad(0);
        }
        MaybeFail(id);
        std::string record, file;
        GetText(Arg(p, 2), 932, file);  // by reference: unchanged unless the service names a file
        r = service_.JVRead(record, file);
        if (id == kJVRead) {
          if (!SetText(buffer, 932, record)) return bad(0);
        } else if (buffer->vt == (VT_BYREF | VT_ARRAY | VT_UI1)) {
          if (*buffer->pparray) ::SafeArrayDestroy(*buffer->pparray);
          *buffer->pparray = ByteArray(record);
        } else {
          ::VariantClear(buffer->pvarVal);
          buffer->pvarVal->vt = VT_ARRAY | VT_UI1;
          buffer->pvarVal->parray = ByteArray(record);
        }
        SetLong(Arg(p, 1), static_cast<long>(record.size()));  // a size passed by value is only read
        if (!SetText(Arg(p, 2), 932, file)) return bad(2);
        break;
      }
      case kJVSkip:
        r = service_.JVSkip();
        break;
      case kJVClose:
        r = service_.JVClose();
        break;
      case kJVFiledelete:
        if (!count(1) || !GetText(Arg(p, 0), 932, a)) return bad(0);
        r = service_.JVFiledelete(a);
        break;
      case kJVFukuFile:
        if (!count(2) || !GetText(Arg(p, 0), 932, a)) return bad(0);
        if (!GetText(Arg(p, 1), CP_UTF8, b)) return bad(1);
        r = service_.JVFukuFile(a, b);
        break;
      case kJVSetUIProperties:
        r = 0;
        break;  // the real one shows its dialog; nobody is there to answer
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
    if (result) {
      ::VariantInit(result);
      result->vt = VT_I4;
      result->lVal = r;
    }
    return S_OK;
  }

 private:
  // HARBROOK_JVDOUBLE_FAIL: the Nth call of one method hangs or ends the process.
  void MaybeFail(DISPID id) {
    if (failure_.empty()) return;
    const size_t c1 = failure_.find(':'), c2 = failure_.rfind(':');
    if (c1 == std::string::npos || c2 == c1) return;
    for (const auto& n : kNames) {
      // JVGets stands for JVRead: both read the next record.
      const char* name = n.id == kJVGets ? "JVRead" : n.name;
      if (n.id != id || failure_.compare(0, c1, name) != 0) continue;
      if (++calls_ != std::atol(failure_.substr(c1 + 1, c2 - c1 - 1).c_str())) return;
      if (failure_.substr(c2 + 1) == "exit") ::ExitProcess(3);
      ::Sleep(INFINITE);
    }
  }

  std::atomic<long> refs_{1};
  std::string without_;
  bool getsInVariant_;
  std::string failure_;
  long calls_ = 0;
  harbrook::LocalJVLink service_;
};

class Factory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *ppv = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* o = new (std::nothrow) JVLinkDouble;
    if (!o) return E_OUTOFMEMORY;
    HRESULT hr = o->QueryInterface(riid, ppv);
    o->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    lock ? ++g_locks : --g_locks;
    return S_OK;
  }
};
Factory g_factory;

LONG SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  HKEY k;
  LONG r = ::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr);
  if (r != ERROR_SUCCESS) return r;
  r = ::RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(k);
  return r;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = instance;
    ::DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  if (!IsEqualCLSID(clsid, kClsid)) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(riid, ppv);
}

HRESULT STDAPICALLTYPE DllCanUnloadNow() { return g_objects == 0 && g_locks == 0 ? S_OK : S_FALSE; }

// HKCR\CLSID\{...}\InprocServer32 = this DLL, apartment-threaded; HKCR\HarbrookTest.JVLinkDouble\CLSID.
HRESULT STDAPICALLTYPE DllRegisterServer() {
  wchar_t path[MAX_PATH];
  ::GetModuleFileNameW(g_module, path, MAX_PATH);
  const std::wstring clsidKey = std::wstring(L"CLSID\\") + kClsidText;
  if (SetValue(clsidKey, nullptr, L"Harbrook test JV-Link double") ||
      SetValue(clsidKey + L"\\InprocServer32", nullptr, path) ||
      SetValue(clsidKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment") ||
      SetValue(clsidKey + L"\\ProgID", nullptr, kProgId) ||
      SetValue(kProgId, nullptr, L"Harbrook test JV-Link double") ||
      SetValue(std::wstring(kProgId) + L"\\CLSID", nullptr, kClsidText))
    return SELFREG_E_CLASS;
  return S_OK;
}

HRESULT STDAPICALLTYPE DllUnregisterServer() {
  ::RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + kClsidText).c_str());
  ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
  return S_OK;
}

}  // extern "C"
