#include "FetchOptions.h"

#include <cstring>
#include <limits>

namespace {

bool WholeNumber(const char* text, qint64 lowest, qint64 highest, qint64& value)
{
    bool ok = false;
    value = QByteArray(text).toLongLong(&ok);
    return ok && value >= lowest && value <= highest;
}

} // namespace

bool ParseFetchOptions(int argc, char** argv, FetchOptions& options, QString& problem)
{
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const bool hasValue = i + 1 < argc;
        qint64 number = 0;
        if (std::strcmp(option, "--credentials") == 0) {
            options.Credentials = true;
        } else if (std::strcmp(option, "--post") == 0 && hasValue) {
            options.Post = true;
            options.ContentType = argv[++i];
        } else if (std::strcmp(option, "--limit") == 0 && hasValue) {
            if (!WholeNumber(argv[++i], 0, std::numeric_limits<qint32>::max(), number)) {
                problem = QStringLiteral("The limit must be a number of bytes.");
                return false;
            }
            options.LimitBytes = number;
        } else if (std::strcmp(option, "--deadline") == 0 && hasValue) {
            if (!WholeNumber(argv[++i], 1, 24 * 3600, number)) {
                problem = QStringLiteral("The deadline must be a number of seconds.");
                return false;
            }
            options.DeadlineSeconds = int(number);
        } else if (std::strcmp(option, "--proxy") == 0 && hasValue) {
            const QString proxy = QString::fromLocal8Bit(argv[++i]);
            const qsizetype colon = proxy.lastIndexOf(QLatin1Char(':'));
            if (colon <= 0 || !WholeNumber(proxy.mid(colon + 1).toLatin1().constData(), 1, 65535, number)) {
                problem = QStringLiteral("The proxy must be given as HOST:PORT.");
                return false;
            }
            options.ProxyHost = proxy.left(colon);
            options.ProxyPort = quint16(number);
        } else if (std::strcmp(option, "--trust") == 0 && hasValue) {
            options.TrustFile = QString::fromLocal8Bit(argv[++i]);
        } else if (option[0] != '-' && options.Url.isEmpty()) {
            options.Url = QUrl(QString::fromUtf8(option), QUrl::StrictMode);
        } else {
            problem = QStringLiteral("Unknown option \"%1\".").arg(QString::fromLocal8Bit(option));
            return false;
        }
    }
    const QString scheme = options.Url.scheme();
    if (!options.Url.isValid() || options.Url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        problem = QStringLiteral("An http or https address is needed.");
        return false;
    }
    return true;
}
