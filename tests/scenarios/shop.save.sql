insert or replace into prefs values ('CoinCount', 'float', 500);
