#pragma once

#include "platform/WebRequestRunner.h"
#include "platform/linux/FetchToolReplyParser.h"

#include <QByteArray>

#include <memory>

#include <sys/types.h>

class QSocketNotifier;

namespace Platform::Linux {

// One running vantrel-fetch: feeds it its standard input, reads its reply
// records as they come and hands them to the handlers. Ending it, or
// destroying it, kills the helper and reaps it.
class FetchToolRequest final : public WebRequest {
public:
    FetchToolRequest(pid_t pid, int pidfd, int input, int output, QByteArray inputBytes, WebRequestHandlers handlers);
    ~FetchToolRequest() override;

private:
    void WriteInput();
    void ReadOutput();
    // False when a handler destroyed the request, or the stream has ended.
    bool Deliver(const FetchToolRecord& record);
    void End(const WebRequestEnd& end);
    void StopHelper();

    pid_t mPid;
    int mPidfd;
    int mInput;
    int mOutput;
    QByteArray mInputBytes;
    qsizetype mWritten = 0;
    WebRequestHandlers mHandlers;
    FetchToolReplyParser mParser;
    std::unique_ptr<QSocketNotifier> mInputNotifier;
    std::unique_ptr<QSocketNotifier> mOutputNotifier;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    bool mEnded = false;
};

} // namespace Platform::Linux
