-- What was paid for is kept across the quit, and paid for once.
select value = 2 from prefs where key = 'SolarSystem993AstronautsInShip';
select value = 6 from prefs where key = 'SolarSystem993PodCount';
select value < 500 - 60 from prefs where key = 'CoinCount';
