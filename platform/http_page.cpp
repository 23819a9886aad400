#include "platform/http_page.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <type_traits>

namespace drelk {
namespace {

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// libcurl is loaded when the first page is fetched, not with the program:
// it and the libraries it brings (TLS, Kerberos, LDAP, SSH) took a good part
// of the program's start, and the one page fetched, the update notice's, is
// fetched after the splash on a thread of its own.
struct CurlFunctions {
  decltype(&curl_global_init) globalInit;
  decltype(&curl_easy_init) init;
  decltype(&curl_easy_setopt) setopt;
  decltype(&curl_easy_perform) perform;
  decltype(&curl_easy_getinfo) getinfo;
  decltype(&curl_easy_cleanup) cleanup;
};

// nullptr when the library or one of its functions is missing.
const CurlFunctions* Curl() {
  // The global set-up is not thread-safe and must run once before any
  // handle: a static's initialisation runs once, whichever thread comes first.
  static const CurlFunctions* const loaded = []() -> const CurlFunctions* {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    auto find = [library](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
      return function != nullptr;
    };
    static CurlFunctions functions;
    if (!find(functions.globalInit, "curl_global_init") || !find(functions.init, "curl_easy_init") ||
        !find(functions.setopt, "curl_easy_setopt") || !find(functions.perform, "curl_easy_perform") ||
        !find(functions.getinfo, "curl_easy_getinfo") || !find(functions.cleanup, "curl_easy_cleanup"))
      return nullptr;
    functions.globalInit(CURL_GLOBAL_DEFAULT);
    return &functions;
  }();
  return loaded;
}

}  // namespace

bool FetchHttpPage(const std::string& url, std::string& body, long timeoutSeconds) {
  body.clear();
  const CurlFunctions* curl = Curl();
  if (curl == nullptr) return false;
  CURL* handle = curl->init();
  if (handle == nullptr) return false;
  curl->setopt(handle, CURLOPT_URL, url.c_str());
  curl->setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
  curl->setopt(handle, CURLOPT_WRITEDATA, &body);
  curl->setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl->setopt(handle, CURLOPT_TIMEOUT, timeoutSeconds);
  // A background thread must not be ended by a signal of the resolver.
  curl->setopt(handle, CURLOPT_NOSIGNAL, 1L);
  const CURLcode result = curl->perform(handle);
  long status = 0;
  curl->getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  curl->cleanup(handle);
  if (result != CURLE_OK || status < 200 || status >= 300) {
    body.clear();
    return false;
  }
  return true;
}

}  // namespace drelk
