#pragma once

#include "platform/WebRequestRunner.h"

namespace Platform::Linux {

// Runs every request in the helper program vantrel-fetch, started through
// posix_spawn with the request on its command line and standard input and
// its reply records read from a non-blocking pipe. The helper links the TLS
// stack; this process never does.
class FetchToolRunner final : public WebRequestRunner {
public:
    // The helper installed beside the running program, unless a path is given.
    explicit FetchToolRunner(QString toolPath = QString());

    std::unique_ptr<WebRequest> Start(const WebRequestSpec& spec, WebRequestHandlers handlers,
                                      QString& failure) override;

private:
    QString mToolPath;
};

} // namespace Platform::Linux
