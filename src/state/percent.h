#pragma once
// Every percentage the game shows: a share in whole percent, rounded up.

// `fraction` (0 to 1) in whole percent, rounded up. Shares such as 0.07 or 0.3 are not exact in
// single precision and still show as themselves (7, 30), never one percent more.
int wholePercentUp(float fraction);
