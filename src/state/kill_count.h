#pragma once
// The run's kill count. A career run is over once its kills reach the quota: a kill after that
// (a shot already on its way, a blast) no longer counts, so the level-complete panel, which shows
// the count 2 s later, and the run state agree.
bool careerQuotaMet();
// Counts a kill unless the career quota was already met; true when it counted.
bool countKill();
