#pragma once

#include "FetchInput.h"
#include "FetchOptions.h"

class QNetworkAccessManager;

// Sends the one request and writes its reply records as they come; ends the
// process with the last record. No redirect is followed: a redirect is an
// answer like any other.
void StartFetch(QNetworkAccessManager& manager, const FetchOptions& options, const FetchInput& input);
