-- What was paid for is kept across the quit, and paid for once.
select value = 22 from prefs where key = 'SolarSystem993AstronautsInShip';  -- 20 aboard at the round start, 2 bought
select value = 6 from prefs where key = 'SolarSystem993PodCount';
select value < 500 - 60 from prefs where key = 'CoinCount';
