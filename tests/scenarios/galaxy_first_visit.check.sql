select value = 1 from prefs where key = 'HasVisitedGalaxy';
