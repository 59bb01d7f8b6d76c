// CSourceSwitch: address recognition and the source change, the source
// table's decisions applied to the source combo, the QQ sub-kind combo and
// the address box. It knows the source whose settings and menu items apply.
#pragma once

class CKestrelController;
class CMainControls;

class CSourceSwitch {
public:
    CSourceSwitch(CMainControls& controls, CKestrelController& controller);

    // The address box changed (typed, pasted or picked from its history).
    void OnAddressEditChange();
    // The source combo's choice changed.
    void OnSourceChange();
    // Every list job works with the edition's own source.
    void UseInstagram();
    // The source whose settings and menu items apply; 17 once start-up is done.
    int CurrentSource() const { return currentSource_; }

private:
    CMainControls& controls_;
    CKestrelController& controller_;
    int currentSource_ = 0;
};
