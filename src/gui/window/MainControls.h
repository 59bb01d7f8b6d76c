// CMainControls: the menu bar and the controls of the main template (102),
// built into the window's client area and laid out along its edges. It keeps
// the controls by their ids; rows whose texts do not fit (longer English
// texts) and the first status line are laid out anew to fit their texts.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <initializer_list>

class CAlbumGrid;
class CAlbumList;
class CAnchoredLayout;
class CComboBox2;
class CMainMenu;
struct ST_CONTROLTEMPLATE;
class QComboBox;

class CMainControls {
public:
    // The controls are children of window (which owns them); the grid shows albums.
    CMainControls(QWidget& window, const CAlbumList& albums, const QString& startupFolder);

    QWidget* Control(int id) const;
    template <class T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }
    CMainMenu* Menu() const { return menu_; }
    // The area under the menu bar that holds the controls.
    QWidget* Client() const { return client_; }
    CAnchoredLayout& Layout() const { return *layout_; }
    CComboBox2* AddressCombo() const { return addressCombo_; }
    CComboBox2* SavePathCombo() const { return savePathCombo_; }
    QComboBox* SourceCombo() const { return sourceCombo_; }
    QComboBox* SubKindCombo() const { return subKindCombo_; }
    CAlbumGrid* Grid() const { return grid_; }

    // A label's, button's or group frame's text; the status line then fits it.
    void SetControlText(int id, const QString& text);
    void SetEnabledControls(std::initializer_list<int> ids, bool enabled);
    // The notice above the controls, shown until the first list job.
    void SetNotice(const QString& notice);
    // Names the login the requests carry on the status line; the notice,
    // which covers the status line until the first list job, names it on
    // its second line.
    void ShowLogin(const QString& line);

private:
    void CreateControls(const CAlbumList& albums, const QString& startupFolder);
    void PlaceControl(QWidget* widget, const ST_CONTROLTEMPLATE& control);
    void FitRowsToTexts();
    void FitStatusLines();
    void FitNotice();

    QWidget& window_;
    QString notice_;
    QString loginLine_;
    QHash<int, QWidget*> controls_;
    // Children of the window, which deletes them.
    CMainMenu* menu_ = nullptr;
    QWidget* client_ = nullptr;
    CAnchoredLayout* layout_ = nullptr;
    CComboBox2* addressCombo_ = nullptr;
    CComboBox2* savePathCombo_ = nullptr;
    QComboBox* sourceCombo_ = nullptr;
    QComboBox* subKindCombo_ = nullptr;
    CAlbumGrid* grid_ = nullptr;
};
