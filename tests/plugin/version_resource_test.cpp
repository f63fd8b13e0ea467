// The version record of Vatix.dll, read back with the system's own
// version-information functions.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace velmora::vatix {
namespace {

using GetSizeFn = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
using GetInfoFn = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);

// Fixture that resolves the three version functions from version.dll and reads the whole version
// record of the Vatix.dll next to the test executable into data_.
class VersionResource : public testing::Test {
 protected:
  void SetUp() override {
    // The version functions are reached through this handle, which TearDown frees.
    library_ = LoadLibraryW(L"version.dll");
    ASSERT_NE(library_, nullptr);
    auto getSize = Find<GetSizeFn>("GetFileVersionInfoSizeW");
    auto getInfo = Find<GetInfoFn>("GetFileVersionInfoW");
    query_ = Find<QueryFn>("VerQueryValueW");
    ASSERT_TRUE(getSize && getInfo && query_);
    wchar_t path[MAX_PATH];
    // With a null module this is the test executable's own path; n is its length in characters.
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dll(path, n);
    // This keeps the directory and its trailing separator, so "C:\t\run.exe" becomes "C:\t\" and
    // then "C:\t\Vatix.dll".
    dll.erase(dll.find_last_of(L"\\/") + 1);
    dll += L"Vatix.dll";
    DWORD ignored = 0;
    // A size of 0 means there is no readable version record, so every test in the fixture stops
    // here.
    const DWORD size = getSize(dll.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "Vatix.dll beside the test carries a version record";
    data_.resize(size);
    // VerQueryValueW hands back pointers into data_, so data_ must stay unchanged while the tests
    // query it.
    ASSERT_TRUE(getInfo(dll.c_str(), 0, size, data_.data()));
  }
  void TearDown() override {
    if (library_) FreeLibrary(library_);
  }

  // A function of version.dll, through the generic function type that any
  // function pointer converts to and from.
  template <typename Fn>
  Fn Find(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(library_, name)));
  }

  std::wstring String(const wchar_t* field) {
    wchar_t* value = nullptr;
    UINT length = 0;
    // Every field is looked up in the one string table named by this language and code-page key; a
    // record without that table yields empty strings.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
    if (!query_(data_.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) return L"";
    return std::wstring(value, length && value[length - 1] == 0 ? length - 1 : length);
  }

  HMODULE library_ = nullptr;
  QueryFn query_ = nullptr;
  std::vector<char> data_;
};

TEST_F(VersionResource, StringFields) {
  EXPECT_EQ(String(L"FileDescription"), L"Vatix plugin for Take Command");
  EXPECT_EQ(String(L"FileVersion"), L"1.2.4.2");
  EXPECT_EQ(String(L"InternalName"), L"Vatix");
  EXPECT_EQ(String(L"OriginalFilename"), L"Vatix.dll");
  EXPECT_EQ(String(L"ProductName"), L"Vatix plugin");
  EXPECT_EQ(String(L"ProductVersion"), L"1.2.4.2  (x64)");
}

TEST_F(VersionResource, FixedFileAndProductVersion) {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(query_(data_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG(low, high) puts the second number in the high word. The high word holds 1 and the low
  // word 2 here, and the LS words give 4 and 2, so the record reads 1.2.4.2.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(2, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(2, 4));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(2, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(2, 4));
}

}  // namespace
}  // namespace velmora::vatix
