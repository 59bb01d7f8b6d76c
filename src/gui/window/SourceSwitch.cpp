#include "SourceSwitch.h"

#include "AnchoredLayout.h"
#include "ComboBox2.h"
#include "MainControls.h"

#include "app/KestrelController.h"
#include "sources/SourceRecognition.h"

#include <QComboBox>

CSourceSwitch::CSourceSwitch(CMainControls& controls, CKestrelController& controller)
    : controls_(controls), controller_(controller) {}

void CSourceSwitch::OnAddressEditChange() {
    QComboBox* sources = controls_.SourceCombo();
    const ST_RECOGNITION recognition =
        RecognizeAddress(controls_.AddressCombo()->currentText(), sources->currentIndex());
    if (!recognition.applies)
        return;
    sources->setCurrentIndex(recognition.sourceSelection);
    OnSourceChange();
    if (recognition.sourceSelection == SOURCE_QQ)
        controls_.SubKindCombo()->setCurrentIndex(recognition.view.subKindSelection);
}

void CSourceSwitch::OnSourceChange() {
    const int selection = controls_.SourceCombo()->currentIndex();
    controller_.SetSourceComboSelection(selection);
    const ST_SOURCEVIEW view = ChangeSource(selection);
    currentSource_ = view.currentSource;
    QComboBox* subKinds = controls_.SubKindCombo();
    if (view.subKindShown) {
        subKinds->clear();
        subKinds->addItems(QQSubKindNames());
        subKinds->show();
        subKinds->setCurrentIndex(view.subKindSelection);
    } else {
        subKinds->hide();
    }
    // In the template's places: the layout moves them with the window's edges.
    CAnchoredLayout& layout = controls_.Layout();
    layout.SetDesignRect(controls_.AddressCombo(),
                         AddressComboRect(layout.DesignRect(controls_.AddressCombo()),
                                          layout.DesignRect(subKinds), view.subKindShown));
}

void CSourceSwitch::UseInstagram() {
    currentSource_ = SOURCE_INSTAGRAM;
}
