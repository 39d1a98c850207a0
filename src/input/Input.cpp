// PLACEHOLDER - replaced by the real input state and bindings.
#include "input/Input.h"
CButtonBindings* ButtonBindings = nullptr;
CInput::CInput(int repeatDelay) { ResetState(); JoystickCount = 0; RepeatDelay = repeatDelay; RepeatCountdown = 0; }
void CInput::Poll() {}
void CInput::ResetState() { for (auto& j : JoystickHeld) for (bool& b : j) b = false; for (bool& k : KeyHeld) k = false; QuitRequested = false; }
int CInput::FixedButton(int) { return 0; }
bool CInput::ActionHeld(int) const { return false; }
bool CInput::BoundButtonHeld(int) const { return false; }
bool CInput::BoundKeyHeld(int) const { return false; }
bool CInput::FixedHeld(int) const { return false; }
bool CInput::Gate(bool) { return false; }
CButtonBindings::CButtonBindings() {}
bool CButtonBindings::DefineAction(int, const char*, int, int, int, int, const char*) { return false; }
int CButtonBindings::BoundButton(int) const { return -1; }
int CButtonBindings::BoundKey(int) const { return -1; }
const char* CButtonBindings::ButtonLabel(int) const { return ""; }
const char* CButtonBindings::Label(int) const { return ""; }
void CButtonBindings::SetBoundButton(int, int) {}
void CButtonBindings::SetBoundKey(int, int) {}
void CButtonBindings::ResetToDefaults() {}
bool CButtonBindings::LoadBindings(const char*) { return false; }
bool CButtonBindings::SaveBindings(const char*) const { return false; }
void CButtonBindings::DefineDefaults() {}
