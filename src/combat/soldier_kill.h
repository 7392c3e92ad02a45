#pragma once
// A counted soldier has died and the run state's kill count has risen: the career kill counter
// shows it, and the running mission hears of it.
void reportSoldierKill();
