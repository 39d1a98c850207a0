// The pack manager and stage select screens.
#pragma once

void PackManagerScreen();
void StageSelectScreen();
