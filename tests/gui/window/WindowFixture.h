// A main window under test: a temporary start-up folder and documents folder,
// a configuration the case chooses, and hooks that record what the window
// would show or open instead of opening anything.
#pragma once

#include <optional>

#include "QtPrinters.h"
#include "window/ComboBox2.h"
#include "window/KestrelDlg.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class QMessageBox;

namespace windowtest {

// A message box's button texts, in their order.
QStringList ButtonTexts(const QMessageBox& box);

struct ST_RECORDED {
    QStringList messages; // every box, warnings too
    QStringList warnings;
    QStringList questions;
    QStringList webAddresses;
    QStringList folders;
    QStringList loginAddresses;
    std::optional<QString> importedLogin; // what the login import takes; none: cancelled
    QString folderToChoose;               // what the folder browser returns
    int runsEnded = 0;                    // listings and downloads whose session was kept
    // The answer to a question; "no" unless a case says otherwise.
    std::function<bool(const QString& question)> answer;
    // Set while a box is open: a box opened meanwhile would lie on top of it.
    int openBoxes = 0;
    int mostOpenBoxes = 0;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(profile.isValid() && documents.isValid());
        QGuiApplication::clipboard()->clear();
    }

    void TearDown() override {
        if (window)
            window->close();
        window.reset();
    }

    ST_STARTUPOPTIONS Options(const QString& currentFolder = {}) {
        ST_STARTUPOPTIONS options;
        options.currentFolder = currentFolder.isEmpty() ? profile.path() : currentFolder;
        options.documentsFolder = documents.path();
        options.showSplash = false;
        options.loadRemoteConfig = [this](const QString&, const std::atomic<bool>*) {
            return config;
        };
        return options;
    }

    ST_WINDOWHOOKS Hooks() {
        ST_WINDOWHOOKS hooks;
        hooks.showMessage = [this](QWidget*, const QString& text) {
            recorded.messages << text;
            OpenBox();
        };
        hooks.showWarning = [this](QWidget*, const QString& text) {
            recorded.warnings << text;
            recorded.messages << text;
            OpenBox();
        };
        hooks.askYesNo = [this](QWidget*, const QString& text) {
            recorded.questions << text;
            const bool yes = recorded.answer && recorded.answer(text);
            OpenBox();
            return yes;
        };
        hooks.openWebAddress = [this](const QString& address) { recorded.webAddresses << address; };
        hooks.openFolder = [this](const QString& folder) { recorded.folders << folder; };
        hooks.chooseFolder = [this](QWidget*, const QString&, const QString&) {
            return recorded.folderToChoose;
        };
        hooks.openLoginWindow = [this](QWidget*, const QString& address) {
            recorded.loginAddresses << address;
        };
        hooks.runLoginWindow = [](const QString&) { return 0; };
        hooks.importLogin = [this](QWidget*, const CCookieScope&) {
            return recorded.importedLogin;
        };
        hooks.runEnded = [this] { ++recorded.runsEnded; };
        return hooks;
    }

    // Boxes are modal: while one is open the window thread runs events in it.
    void OpenBox() {
        ++recorded.openBoxes;
        recorded.mostOpenBoxes = std::max(recorded.mostOpenBoxes, recorded.openBoxes);
        QTest::qWait(boxOpenMs);
        --recorded.openBoxes;
    }

    void StartWindow(ST_STARTUPOPTIONS options) {
        StartWindow(std::make_unique<CKestrelDlg>(std::move(options)));
    }
    void StartWindow(std::unique_ptr<CKestrelDlg> created) {
        window = std::move(created);
        window->SetHooks(Hooks());
        ready = false;
        QObject::connect(window.get(), &CKestrelDlg::Ready, [this] { ready = true; });
        ASSERT_TRUE(window->OnInitDialog());
    }

    bool WaitForReady() {
        // Ready: the configuration is applied, not only the window shown.
        return QTest::qWaitFor(
            [this] { return ready && window->Controller().IsReady() && window->isVisible(); },
            10000);
    }

    void StartReadyWindow(ST_STARTUPOPTIONS options) {
        StartWindow(std::move(options));
        ASSERT_TRUE(WaitForReady());
    }
    void StartReadyWindow() { StartReadyWindow(Options()); }

    // Types into the address box as the user does.
    void TypeAddress(const QString& text) {
        window->AddressCombo()->lineEdit()->clear();
        QTest::keyClicks(window->AddressCombo()->lineEdit(), text);
    }

    QString Text(int id) const;
    bool Enabled(int id) const { return window->Control(id)->isEnabled(); }
    bool Shown(int id) const { return !window->Control(id)->isHidden(); }

    QTemporaryDir profile;
    QTemporaryDir documents;
    ST_REMOTECONFIG config;
    ST_RECORDED recorded;
    std::unique_ptr<CKestrelDlg> window;
    bool ready = false;
    int boxOpenMs = 0; // how long a box stays open (its event loop runs meanwhile)
};

} // namespace windowtest
