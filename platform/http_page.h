#pragma once

#include <string>

// One HTTP GET of a page; safe to call from any thread.
namespace drelk {

// Fetches `url` and hands back the body bytes as they came. false (body empty)
// when the server cannot be reached, does not answer within `timeoutSeconds`
// or answers with a status other than 2xx.
bool FetchHttpPage(const std::string& url, std::string& body, long timeoutSeconds = 15);

}  // namespace drelk
