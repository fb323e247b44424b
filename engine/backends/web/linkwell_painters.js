// The two painters of the web backend's quads (WebRenderer.h has their layout: 20 floats a quad).
// Both draw the same list the same way: textured quads tinted by their colour (a texture of 0 is
// a plain rectangle), in order, each in its clip rectangle.

// WebGL: the quads in as few draw calls as the textures and clips allow, tinted in the shader.
// Null when the context cannot compile the shaders.
//
// A context can be lost (the graphics card reset, the browser short of memory): drawing then
// waits, and when the browser gives the context back, restore() builds the shaders again and
// uploads every picture again from what each was made of (kept for that), so the handles the game
// holds stay good. sources() hands the pictures' makings to another painter.
function LinkwellWebGL(gl) {
  var vs = 'attribute vec2 aPos; attribute vec2 aUv; attribute vec4 aColor; uniform vec2 uSize;' +
           'varying vec2 vUv; varying vec4 vColor;' +
           'void main() { vUv = aUv; vColor = aColor;' +
           '  gl_Position = vec4(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0, 0, 1); }';
  var fs = 'precision mediump float; uniform sampler2D uTex; varying vec2 vUv; varying vec4 vColor;' +
           'void main() { gl_FragColor = texture2D(uTex, vUv) * vColor; }';
  function shader(type, source) {
    var s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    return gl.getShaderParameter(s, gl.COMPILE_STATUS) ? s : null;
  }
  var uSize = null;
  // The program, its vertex buffer and the state every frame draws with: false when the context
  // cannot have them (lost again, or no shaders).
  function setup() {
    var v = shader(gl.VERTEX_SHADER, vs), f = shader(gl.FRAGMENT_SHADER, fs);
    if (!v || !f) return false;
    var program = gl.createProgram();
    gl.attachShader(program, v);
    gl.attachShader(program, f);
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return false;
    gl.useProgram(program);
    var aPos = gl.getAttribLocation(program, 'aPos');
    var aUv = gl.getAttribLocation(program, 'aUv');
    var aColor = gl.getAttribLocation(program, 'aColor');
    uSize = gl.getUniformLocation(program, 'uSize');
    gl.uniform1i(gl.getUniformLocation(program, 'uTex'), 0);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.enableVertexAttribArray(aPos);
    gl.enableVertexAttribArray(aUv);
    gl.enableVertexAttribArray(aColor);
    gl.vertexAttribPointer(aPos, 2, gl.FLOAT, false, 32, 0);
    gl.vertexAttribPointer(aUv, 2, gl.FLOAT, false, 32, 8);
    gl.vertexAttribPointer(aColor, 4, gl.FLOAT, false, 32, 16);
    gl.enable(gl.BLEND);
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    return true;
  }
  if (!setup()) return null;

  // Every picture alive, with what it is made of: pixels or a canvas.
  var live = new Set();
  function upload(t) {
    t.texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, t.texture);
    if (t.bytes)
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, t.width, t.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, t.bytes);
    else
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, t.canvas);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  }
  function made(t) {
    upload(t);
    live.add(t);
    return t;
  }
  function fromPixels(bytes, width, height) {
    return made({texture: null, width: width, height: height, bytes: bytes, canvas: null});
  }
  var white = fromPixels(new Uint8Array([255, 255, 255, 255]), 1, 1);
  live.delete(white);
  var vertices = new Float32Array(6 * 8 * 1024);
  // One vertex: position, texture position, colour.
  function put(k, x, y, u, v, r, g, b, a) {
    vertices[k] = x; vertices[k + 1] = y; vertices[k + 2] = u; vertices[k + 3] = v;
    vertices[k + 4] = r; vertices[k + 5] = g; vertices[k + 6] = b; vertices[k + 7] = a;
    return k + 8;
  }

  return {
    name: 'webgl',
    fromPixels: fromPixels,
    fromCanvas: function(canvas) {
      return made({texture: null, width: canvas.width, height: canvas.height, bytes: null,
                   canvas: canvas});
    },
    release: function(t) {
      live.delete(t);
      if (t.texture) gl.deleteTexture(t.texture);
      t.texture = null;
    },
    lost: function() { return gl.isContextLost(); },
    // The context is back: the number of pictures uploaded again, or -1 when it cannot draw.
    restore: function() {
      if (gl.isContextLost() || !setup()) return -1;
      upload(white);
      live.forEach(upload);
      return live.size;
    },
    sources: function(t) { return t.bytes ? {bytes: t.bytes} : {canvas: t.canvas}; },
    draw: function(list, quads, r, g, b, textures) {
      if (gl.isContextLost()) return;
      var w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
      gl.viewport(0, 0, w, h);
      gl.uniform2f(uSize, w, h);
      gl.disable(gl.SCISSOR_TEST);
      gl.clearColor(r, g, b, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      if (vertices.length < quads * 48) vertices = new Float32Array(quads * 48 * 2);
      var batchStart = 0, count = 0, current = null, clipKey = '';
      function flush() {
        if (count === batchStart) return;
        gl.bindTexture(gl.TEXTURE_2D, current.texture);
        gl.bufferData(gl.ARRAY_BUFFER, vertices.subarray(batchStart * 48, count * 48), gl.STREAM_DRAW);
        gl.drawArrays(gl.TRIANGLES, 0, (count - batchStart) * 6);
        batchStart = count;
      }
      for (var q = 0; q < quads; ++q) {
        var o = q * 20;
        var t = textures[list[o]] || white;
        var key = list[o + 15] ? list[o + 16] + ',' + list[o + 17] + ',' + list[o + 18] + ',' + list[o + 19] : '';
        if (t !== current || key !== clipKey) {
          flush();
          current = t;
          if (key !== clipKey) {
            clipKey = key;
            if (key) {
              gl.enable(gl.SCISSOR_TEST);
              var x0 = list[o + 16], y0 = list[o + 17], x1 = list[o + 18], y1 = list[o + 19];
              gl.scissor(x0, h - y1, Math.max(0, x1 - x0), Math.max(0, y1 - y0));
            } else {
              gl.disable(gl.SCISSOR_TEST);
            }
          }
        }
        var u0 = t === white ? 0.5 : list[o + 1] / t.width, v0 = t === white ? 0.5 : list[o + 2] / t.height;
        var u1 = t === white ? 0.5 : (list[o + 1] + list[o + 3]) / t.width;
        var v1 = t === white ? 0.5 : (list[o + 2] + list[o + 4]) / t.height;
        var p0x = list[o + 5], p0y = list[o + 6], p1x = list[o + 7], p1y = list[o + 8];
        var p2x = list[o + 9], p2y = list[o + 10];
        var p3x = p1x + p2x - p0x, p3y = p1y + p2y - p0y;
        var cr = list[o + 11], cg = list[o + 12], cb = list[o + 13], ca = list[o + 14];
        // Two triangles: top-left, top-right, bottom-left and top-right, bottom-right, bottom-left.
        var k = count * 48;
        k = put(k, p0x, p0y, u0, v0, cr, cg, cb, ca);
        k = put(k, p1x, p1y, u1, v0, cr, cg, cb, ca);
        k = put(k, p2x, p2y, u0, v1, cr, cg, cb, ca);
        k = put(k, p1x, p1y, u1, v0, cr, cg, cb, ca);
        k = put(k, p3x, p3y, u1, v1, cr, cg, cb, ca);
        put(k, p2x, p2y, u0, v1, cr, cg, cb, ca);
        count++;
      }
      flush();
    },
  };
}

// The 2D context: each quad a drawImage (or a filled rectangle), tinted pictures made once per
// colour and kept.
function Linkwell2D(ctx) {
  var tinted = new Map();
  var tintedCount = 0;
  function canvasOf(width, height) {
    var c = document.createElement('canvas');
    c.width = Math.max(1, width);
    c.height = Math.max(1, height);
    return c;
  }
  function byte(v) { return Math.round(v * 255); }
  function tint(t, r, g, b) {
    if (r === 255 && g === 255 && b === 255) return t.image;
    var key = (r << 16) | (g << 8) | b;
    var forTexture = tinted.get(t);
    if (!forTexture) { forTexture = new Map(); tinted.set(t, forTexture); }
    var image = forTexture.get(key);
    if (image) return image;
    // Many colours at once (a colour tween): start the pictures again rather than grow forever.
    if (tintedCount > 2048) { tinted.forEach(function(m) { m.clear(); }); tintedCount = 0; }
    image = canvasOf(t.width, t.height);
    var c = image.getContext('2d');
    c.drawImage(t.image, 0, 0);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    c.fillRect(0, 0, t.width, t.height);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(t.image, 0, 0);
    forTexture.set(key, image);
    tintedCount++;
    return image;
  }
  return {
    name: '2d',
    fromPixels: function(bytes, width, height) {
      var c = canvasOf(width, height);
      c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer), width, height), 0, 0);
      return {image: c, width: width, height: height};
    },
    fromCanvas: function(canvas) {
      return {image: canvas, width: canvas.width, height: canvas.height};
    },
    lost: function() { return false; },
    release: function(t) {
      var forTexture = tinted.get(t);
      if (forTexture) { tintedCount -= forTexture.size; tinted.delete(t); }
    },
    draw: function(list, quads, r, g, b, textures) {
      var w = ctx.canvas.width, h = ctx.canvas.height;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = 'rgb(' + byte(r) + ',' + byte(g) + ',' + byte(b) + ')';
      ctx.fillRect(0, 0, w, h);
      ctx.imageSmoothingEnabled = true;
      var clipKey = '';
      for (var q = 0; q < quads; ++q) {
        var o = q * 20;
        var key = list[o + 15] ? list[o + 16] + ',' + list[o + 17] + ',' + list[o + 18] + ',' + list[o + 19] : '';
        if (key !== clipKey) {
          if (clipKey) ctx.restore();
          clipKey = key;
          if (key) {
            ctx.save();
            ctx.beginPath();
            ctx.rect(list[o + 16], list[o + 17], list[o + 18] - list[o + 16], list[o + 19] - list[o + 17]);
            ctx.clip();
          }
        }
        var p0x = list[o + 5], p0y = list[o + 6], p1x = list[o + 7], p1y = list[o + 8];
        var p2x = list[o + 9], p2y = list[o + 10];
        var ux = p1x - p0x, uy = p1y - p0y, vx = p2x - p0x, vy = p2y - p0y;
        var qw = Math.sqrt(ux * ux + uy * uy), qh = Math.sqrt(vx * vx + vy * vy);
        if (qw <= 0 || qh <= 0) continue;
        var axis = uy === 0 && vx === 0 && ux > 0 && vy > 0;
        if (!axis) ctx.setTransform(ux / qw, uy / qw, vx / qh, vy / qh, p0x, p0y);
        var x = axis ? p0x : 0, y = axis ? p0y : 0;
        ctx.globalAlpha = list[o + 14];
        var cr = byte(list[o + 11]), cg = byte(list[o + 12]), cb = byte(list[o + 13]);
        var t = textures[list[o]];
        if (!t) {
          ctx.fillStyle = 'rgb(' + cr + ',' + cg + ',' + cb + ')';
          ctx.fillRect(x, y, qw, qh);
        } else if (list[o + 3] > 0 && list[o + 4] > 0) {
          ctx.drawImage(tint(t, cr, cg, cb), list[o + 1], list[o + 2], list[o + 3], list[o + 4], x, y, qw, qh);
        }
        if (!axis) ctx.setTransform(1, 0, 0, 1, 0, 0);
      }
      if (clipKey) ctx.restore();
      ctx.globalAlpha = 1;
    },
  };
}
