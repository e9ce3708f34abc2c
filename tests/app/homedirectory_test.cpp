#include "app/homedirectory.h"
#include "session/document.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

using namespace mensorix;

namespace {

// Puts HOME and XDG_DATA_HOME back as they were.
class HomeDirectory : public testing::Test {
protected:
    void SetUp() override
    {
        const passwd* account = getpwuid(getuid());
        ASSERT_NE(account, nullptr);
        accountHome = QByteArray(account->pw_dir);
        for (auto& [name, value, set] : saved) {
            set = qEnvironmentVariableIsSet(name);
            value = qgetenv(name);
        }
        qunsetenv("XDG_DATA_HOME");
    }
    void TearDown() override
    {
        for (const auto& [name, value, set] : saved)
            set ? qputenv(name, value) : qunsetenv(name);
    }

    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    Saved saved[2] = { { "HOME", {}, false }, { "XDG_DATA_HOME", {}, false } };
    QByteArray accountHome;
};

// As root from a service: no HOME, and the recovery files went to "/.local/share".
TEST_F(HomeDirectory, WithoutHomeTheAccountsFolderIsTheUsersAndHoldsTheRecoveryFolder)
{
    for (const char* home : { static_cast<const char*>(nullptr), "" }) {
        SCOPED_TRACE(home ? "empty" : "unset");
        home ? qputenv("HOME", home) : qunsetenv("HOME");
        EXPECT_EQ(ensureHomeDirectory(), accountHome);
        EXPECT_EQ(qgetenv("HOME"), accountHome);
        EXPECT_EQ(QDir::homePath(), QString::fromLocal8Bit(accountHome));
        EXPECT_EQ(defaultRecoveryDirectory(),
            QString::fromLocal8Bit(accountHome) + "/.local/share/mensorix/Wiederherstellung");
    }
}

TEST_F(HomeDirectory, AHomeThatIsSetStays)
{
    qputenv("HOME", "/anderswo");
    EXPECT_EQ(ensureHomeDirectory(), "/anderswo");
    EXPECT_EQ(qgetenv("HOME"), "/anderswo");
}

} // namespace
