#pragma once

// An update check against a local HTTPS stand-in of the maker's web site:
// a running version of 2.1.0, the network up, the checker made, and every
// message window or question answered and recorded.
#include "support/AppFixture.h"
#include "support/LocalHttpServer.h"

#include "core/CorePreferences.h"
#include "core/MakerWebSiteTesting.h"
#include "update/LegacyUpdateEngine.h"
#include "update/UpdateAvailableWindow.h"

#include <QMessageBox>

namespace TestSupport {

class UpdateFixture : public AppFixture {
public:
    // A feed with the product element and the given children.
    static QByteArray Feed(const QByteArray& version, const QByteArray& macpath = "https://example.com/v.dmg",
                           const QByteArray& extra = QByteArray())
    {
        return "<?xml version=\"1.0\"?><feed><vantrel><version>" + version + "</version><macpath>" + macpath
               + "</macpath><releasenotes><![CDATA[<p>Faster menus</p>]]></releasenotes>"
                 "<requirements_mac>Debian 12 or later</requirements_mac>"
               + extra + "</vantrel></feed>";
    }

protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CorePreferences::Load();
        mVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0"));
        mStatus->SetNetworkConnected(true);
        ASSERT_TRUE(mServer.ListenTls());
        MakerWebSiteTesting::PointAt(mServer.Authority());
        ProgramServices::SetxUpdateChecker(new LegacyUpdateEngine());
        AnswerWith([this](QWidget* window) {
            if (auto* message = qobject_cast<MessageWindowBase*>(window)) {
                mMessages << message->ctnMsgBox()->lblHeader()->text() + QStringLiteral(" | ")
                                 + message->ctnMsgBox()->lblDescription()->text();
                PressOk(window);
            } else if (auto* question = qobject_cast<QMessageBox*>(window)) {
                mMessages << question->text();
                QPushButton* button = QuestionButton(window, mQuestionAnswer);
                if (button) {
                    button->click();
                } else {
                    question->reject();
                }
            }
        });
    }

    void TearDown() override
    {
        MakerWebSiteTesting::PointAt(MakerWebSiteTesting::kUnreachable);
        QCoreApplication::setApplicationVersion(mVersion);
        AppFixture::TearDown();
    }

    void Serve(const LocalHttpServer::Response& response) { mServer.Route("/postback/versioncheck.php", response); }

    // Runs one check and waits until the checker has handled its end.
    void Check(bool silent)
    {
        ProgramServices::ShowCheckForUpdates(QString(), silent);
        ASSERT_TRUE(WaitUntil([] { return !ProgramServices::xUpdateChecker()->LikelyBusy(); }, 30000));
        RunPendingCalls();
    }

    QString LastMessage() const { return CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg); }

    LocalHttpServer mServer;
    QStringList mMessages;
    QString mQuestionAnswer;
    QString mVersion;
};

} // namespace TestSupport
