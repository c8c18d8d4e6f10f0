-- Five astronauts aboard.
insert or replace into prefs values ('SolarSystem993AstronautsInShip', 'int', 5);
