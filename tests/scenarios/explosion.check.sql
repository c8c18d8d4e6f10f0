-- The crew is lost with the rocket and the round pays nothing.
select value = 5 from prefs where key = 'DeadAstronauts';
select value = 0 from prefs where key = 'SolarSystem993AstronautsInShip';
select value = 0 from prefs where key = 'CoinCount';
