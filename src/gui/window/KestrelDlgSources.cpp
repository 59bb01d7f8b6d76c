// Address recognition and the source change: the source table's decisions
// applied to the source combo, the QQ sub-kind combo and the address box.
#include "KestrelDlg.h"

#include "AnchoredLayout.h"

#include "ComboBox2.h"

#include "sources/SourceRecognition.h"

#include <QComboBox>

void CKestrelDlg::OnAddressEditChange() {
    const ST_RECOGNITION recognition =
        RecognizeAddress(addressCombo_->currentText(), sourceCombo_->currentIndex());
    if (!recognition.applies)
        return;
    sourceCombo_->setCurrentIndex(recognition.sourceSelection);
    OnSourceChange();
    if (recognition.sourceSelection == SOURCE_QQ)
        subKindCombo_->setCurrentIndex(recognition.view.subKindSelection);
}

void CKestrelDlg::OnAddressHistoryPick() {
    // The picked entry is already in the box.
    OnAddressEditChange();
}

void CKestrelDlg::OnSourceChange() {
    const int selection = sourceCombo_->currentIndex();
    controller_.SetSourceComboSelection(selection);
    const ST_SOURCEVIEW view = ChangeSource(selection);
    currentSource_ = view.currentSource;
    if (view.subKindShown) {
        subKindCombo_->clear();
        subKindCombo_->addItems(QQSubKindNames());
        subKindCombo_->show();
        subKindCombo_->setCurrentIndex(view.subKindSelection);
    } else {
        subKindCombo_->hide();
    }
    // In the template's places: the layout moves them with the window's edges.
    controlLayout_->SetDesignRect(addressCombo_,
                                  AddressComboRect(controlLayout_->DesignRect(addressCombo_),
                                                   controlLayout_->DesignRect(subKindCombo_),
                                                   view.subKindShown));
}
