-- A returning player: the tutorial is done, so the round starts with 20 astronauts aboard.
insert or replace into prefs values ('CoinCount', 'float', 500);
-- Past the tutorial (see scripts/skip-tutorial): the shop shows, no welcome, no guided launch.
insert or replace into prefs values ('HasWelcomeTutorialBeenShown', 'int', 1), ('HasFirstTutorialBeenShown', 'int', 1), ('HasLandedOnce', 'int', 1), ('HasAstronautTutorialBeenShown', 'int', 1), ('HasUpgradeShipTutorialBeenShown', 'int', 1), ('HasHabitantTutorialBeenShown', 'int', 1), ('HasPopulationTargetTutorialBeenShown', 'int', 1);
